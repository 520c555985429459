#!/bin/sh
# autoplay_failures_test.sh CURBSIDE ASSETS WORK_DIR
# The driver on courses made to fail: a block on the first course's line (a
# crash) and waits on the second's longer than its countdown (a time-out).
# Each is tried three times through the level-failed page, then skipped there
# for a video; the third course is completed and the run exits 1.
set -u
game=$1
assets=$2
work=$3
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cp -r "$assets" "$work/assets"
levels="$work/assets/levels"
# A block in the middle of the first course's road.
sed -i 's/"obstacles": \[/"obstacles": [\n    {"kind": "block", "position": [0, 0]},/' "$levels/level01.json"
# Three minutes of waiting on the way: the countdown of course 2 runs out first.
wait60='0,/"speed": 25, "gear": "forward"}/s//"speed": 25, "gear": "forward", "wait": 60}/'
sed -i "$wait60; $wait60; $wait60" "$levels/level02.json"

out=$(CURBSIDE_ASSETS="$work/assets" "$game" --headless --autoplay --levels 1 --data-dir "$work/data" --seed 1)
code=$?
echo "$out"
[ "$code" -eq 1 ] || fail "exited $code, not 1, with levels failed"
expected='level 1: failed: crash
level 1: failed: crash
level 1: failed: crash
level 2: failed: time
level 2: failed: time
level 2: failed: time'
[ "$(echo "$out" | head -6)" = "$expected" ] || fail "expected three crashes, then three time-outs"
echo "$out" | sed -n 7p | grep -q '^level 3: completed in ' || fail "the third course was not completed"
[ "$(echo "$out" | wc -l)" -eq 7 ] || fail "more lines than seven"
[ "$(sqlite3 "$work/data/progress.db" "select value from prefs where key = 'IsLevelUnlock3OfMode1'")" = "true" ] ||
  fail "the skip did not unlock level 3"
echo "three crashes, three time-outs, skipped twice, then completed"
