#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [release|debug|sanitize]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
case "$kind" in
  release)  dir="$root/build";          args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)    dir="$root/build-debug";    args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  sanitize) dir="$root/build-sanitize"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURBSIDE_SANITIZE=ON) ;;
  *) echo "build.sh: unknown build kind '$kind' (release, debug or sanitize)" >&2; exit 2 ;;
esac
# CURBSIDE_WERROR=ON (CI sets it) turns warnings into errors.
args+=(-DCURBSIDE_WERROR="${CURBSIDE_WERROR:-OFF}")
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
