#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and runs its test in headless
# Chromium through CTest (label web). playwright-core comes from the npm registry
# into the same cache as the libraries, outside the clone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${CURBSIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/curbside-web}"
"$root/scripts/build-web.sh"

node_dir="$cache/node"
mkdir -p "$node_dir"
if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The test alone needs no desktop build: a configure with the browser test on.
dir="$root/build-web-test"
cmake -S "$root" -B "$dir" -G Ninja -DCURBSIDE_TESTS=OFF -DCURBSIDE_BENCH=OFF -DCURBSIDE_WEB_TESTS=ON \
  -DCURBSIDE_WEB_BUILD_DIR="$root/build-web" -DCURBSIDE_WEB_NODE_DIR="$node_dir" >/dev/null
ctest --test-dir "$dir" -L web --output-on-failure
