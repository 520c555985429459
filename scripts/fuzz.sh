#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with Debian's clang and libFuzzer in a
# build directory of their own (build-fuzz) and runs each for a fixed number of
# inputs, starting from the shipped files. Any crash, sanitizer report or
# broken promise of a reader (an error that is not one line) fails the run.
# Usage: scripts/fuzz.sh [RUNS]   (default 20000 inputs per target)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-20000}"
jobs="${CURBSIDE_JOBS:-4}"
dir="$root/build-fuzz"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped (no clang++; it comes with the packages clang and libclang-rt-14-dev)"
  exit 0
fi

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCURBSIDE_FUZZ=ON -DCURBSIDE_TESTS=OFF -DCURBSIDE_BENCH=OFF -DCURBSIDE_WERROR="${CURBSIDE_WERROR:-OFF}" >/dev/null
targets=(fuzz_course_set fuzz_car_catalog fuzz_script_lexer fuzz_launch_options)
cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}"

# The seeds: the files the game ships, one folder per target.
seeds="$dir/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/fuzz_course_set" "$seeds/fuzz_car_catalog" "$seeds/fuzz_script_lexer" "$seeds/fuzz_launch_options"
cp "$root"/assets/levels/*.json "$seeds/fuzz_course_set/"
cp "$root/assets/cars.json" "$seeds/fuzz_car_catalog/"
cp "$root"/tests/scenarios/*.scn "$seeds/fuzz_script_lexer/"
printf -- '--headless\0--autoplay\0--levels\0003\0--seed\0001' >"$seeds/fuzz_launch_options/autoplay"
printf -- '--level\0002\0--car\0001:2\0--seconds\0002.5' >"$seeds/fuzz_launch_options/level"
printf -- '--script\0a.scn\0--data-dir\0/tmp/x\0--ads\0nofill' >"$seeds/fuzz_launch_options/script"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in "${targets[@]}"; do
  # New inputs go to a corpus of the run's own; the seeds stay as they are.
  corpus="$dir/corpus/$t"
  mkdir -p "$corpus"
  start=$(date +%s)
  if ! "$dir/tests/fuzz/$t" -runs="$runs" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/$t-" "$corpus" "$seeds/$t" >"$dir/$t.log" 2>&1; then
    tail -n 40 "$dir/$t.log"
    echo "fuzz: $t failed; the input is in $dir/$t-*" >&2
    exit 1
  fi
  echo "fuzz: $t: $runs inputs in $(( $(date +%s) - start )) s, no fault"
done
