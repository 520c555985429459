#!/bin/sh
# list_reminders_test.sh CURBSIDE DATA_DIR
set -u
game=$1
dir=$2
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$dir"
out=$("$game" --list-reminders --data-dir "$dir") || fail "listing a fresh directory exited $?"
[ -z "$out" ] || fail "a fresh directory lists: $out"
[ ! -e "$dir" ] || fail "listing created $dir"

"$game" --headless --seconds 1 --data-dir "$dir" || fail "the headless start exited $?"
# Twice: a second start replaces the reminders instead of adding to them.
"$game" --headless --seconds 1 --data-dir "$dir" || fail "the second headless start exited $?"
out=$("$game" --list-reminders --data-dir "$dir") || fail "listing exited $?"
expected='1 h:  Your car is warmed up and the bay is waiting. Come and park it!
24 h:  Coins are piling up on the course. Time for a drive!
48 h:  A tight spot needs a steady hand. Can you park it perfectly?'
[ "$out" = "$expected" ] || fail "listed:
$out
expected:
$expected"
echo "listed the three reminders"
