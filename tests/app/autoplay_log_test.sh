#!/bin/sh
# autoplay_log_test.sh CURBSIDE EXPECTED DATA_DIR
# Plays all twenty courses with the built-in driver, seed 1, on a fresh data
# directory and compares its per-level lines with the stored copy EXPECTED:
# the same times, stars and scores, line for line. A change that alters how
# the game plays (a collider's size, a control ramp, the ad hold) refreshes the
# copy in the same commit and says why:
#   curbside --headless --autoplay --levels 20 --seed 1 --data-dir DIR > tests/app/autoplay_twenty_seed1.txt
set -u
game=$1
expected=$2
dir=$3

rm -rf "$dir" "$dir.out"
"$game" --headless --autoplay --levels 20 --seed 1 --data-dir "$dir" >"$dir.out"
code=$?
if ! diff -u "$expected" "$dir.out"; then
  echo "FAIL: the autoplay lines differ from $expected (- stored, + this build)"
  exit 1
fi
[ "$code" -eq 0 ] || { echo "FAIL: the autoplay exited $code"; exit 1; }
echo "the twenty courses played as stored: $(wc -l <"$dir.out") lines"
