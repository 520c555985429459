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

# A number beyond a double's range, even in a note, is one line too, not an abort.
cp "$assets/levels/level03.json" "$work/assets/levels/level03.json"
sed -i 's/^{/{"_note": 1e309,/' "$work/assets/levels/level05.json"
out=$(CURBSIDE_ASSETS="$work/assets" "$game" --headless --seconds 1 --data-dir "$work/data" 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "1e309: exited $code, not 2: $out"
[ "$out" = "curbside: level05.json: _note: expected a number, got one too large to read ('1e309')" ] || fail "said: $out"
cp "$assets/levels/level05.json" "$work/assets/levels/level05.json"
sed -i '0,/"mass": 1150/s//"mass": 1e400/' "$work/assets/cars.json"
out=$(CURBSIDE_ASSETS="$work/assets" "$game" --headless --seconds 1 --data-dir "$work/data" 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "mass 1e400: exited $code, not 2: $out"
case "$out" in
  "curbside: $work/assets/cars.json: families[0].defaults.mass: expected a number, got one too large to read ('1e400')") ;;
  *) fail "said: $out" ;;
esac
cp "$assets/cars.json" "$work/assets/cars.json"

# A missing course stops the autoplay the same way.
cp "$assets/levels/level03.json" "$work/assets/levels/level03.json"
rm "$work/assets/levels/level20.json"
out=$(CURBSIDE_ASSETS="$work/assets" "$game" --headless --autoplay --data-dir "$work/data" 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "a missing course: exited $code, not 2: $out"
[ "$out" = "curbside: level20.json: cannot read the file in $work/assets/levels" ] || fail "said: $out"
echo "stopped with: $expected"
