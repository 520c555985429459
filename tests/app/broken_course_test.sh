#!/bin/sh
# broken_course_test.sh CURBSIDE ASSETS WORK_DIR
# A course file with a wrong field stops the game before anything starts:
# one line naming the file and the field, exit code 2.
set -u
game=$1
assets=$2
work=$3
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cp -r "$assets" "$work/assets"
sed -i 's/"size": \[3.2, 6.5\]/"size": [3.2, "wide"]/' "$work/assets/levels/level03.json"
out=$(CURBSIDE_ASSETS="$work/assets" "$game" --headless --seconds 1 --data-dir "$work/data" 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "exited $code, not 2: $out"
expected='curbside: level03.json: bay.size: expected [width, length], each from 0.05 to 1000'
[ "$out" = "$expected" ] || fail "said: $out"
[ ! -e "$work/data/progress.db" ] || fail "the game started before stopping"

# A missing course stops the autoplay the same way.
cp "$assets/levels/level03.json" "$work/assets/levels/level03.json"
rm "$work/assets/levels/level20.json"
out=$(CURBSIDE_ASSETS="$work/assets" "$game" --headless --autoplay --data-dir "$work/data" 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "a missing course: exited $code, not 2: $out"
[ "$out" = "curbside: level20.json: cannot read the file in $work/assets/levels" ] || fail "said: $out"
echo "stopped with: $expected"
