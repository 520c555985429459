#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [release|debug|sanitize|play]
# play: the release build's folder with the tests and benchmarks switched off (only
# what the game needs); release switches them on again, so the two share build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
with_tests=(-DCURBSIDE_TESTS=ON -DCURBSIDE_BENCH=ON)
case "$kind" in
  release)  dir="$root/build";          args=(-DCMAKE_BUILD_TYPE=Release "${with_tests[@]}") ;;
  play)     dir="$root/build";          args=(-DCMAKE_BUILD_TYPE=Release -DCURBSIDE_TESTS=OFF -DCURBSIDE_BENCH=OFF) ;;
  debug)    dir="$root/build-debug";    args=(-DCMAKE_BUILD_TYPE=Debug "${with_tests[@]}") ;;
  sanitize) dir="$root/build-sanitize"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURBSIDE_SANITIZE=ON "${with_tests[@]}") ;;
  *) echo "build.sh: unknown build kind '$kind' (release, debug, sanitize or play)" >&2; exit 2 ;;
esac
# CURBSIDE_WERROR=ON (CI sets it) turns warnings into errors.
args+=(-DCURBSIDE_WERROR="${CURBSIDE_WERROR:-OFF}")
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
