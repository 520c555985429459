#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize: the same suite in an
# address+undefined sanitizer build (its own build directory).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind=release
dir="$root/build"
if [ "${1:-}" = "--sanitize" ]; then kind=sanitize; dir="$root/build-sanitize"; fi
"$root/scripts/build.sh" "$kind"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
