#!/bin/sh
# autoplay_test.sh CURBSIDE LEVELS DATA_DIR
# Plays the first LEVELS courses with the built-in driver on a fresh data
# directory, then reads what the game stored: every level completed once, the
# next ones unlocked, a best score each, the total their sum, and the coins of
# the next-level payments (180 to 249 each); and not one error line on the way.
set -u
game=$1
levels=$2
dir=$3
fail() { echo "FAIL: $*"; exit 1; }
q() { sqlite3 "$dir/progress.db" "$1"; }

rm -rf "$dir" "$dir.err"
# --verbose echoes the game's log: its plain lines mix with the driver's, its error lines go apart.
all=$("$game" --headless --autoplay --levels "$levels" --data-dir "$dir" --seed 1 --verbose 2>"$dir.err")
code=$?
out=$(echo "$all" | grep '^level [0-9]*: ')
echo "$out"
[ "$code" -eq 0 ] || fail "the autoplay exited $code"
[ ! -s "$dir.err" ] || fail "error lines: $(cat "$dir.err")"
[ "$(echo "$out" | grep -c ': completed in ')" -eq "$levels" ] || fail "not $levels levels completed"
echo "$out" | grep -q 'failed' && fail "a level failed on the way"

n=1
while [ "$n" -le "$levels" ]; do
  next=$((n + 1))
  [ "$(q "select value from prefs where key = 'IsLevelUnlock${next}OfMode1'")" = "true" ] || fail "level $next is not unlocked"
  best=$(q "select value from prefs where key = 'LevelBest${n}OffMode1'")
  [ -n "$best" ] || fail "level $n has no best score"
  echo "$out" | grep -q "^level $n: completed in .*, score $best\$" || fail "level $n: the stored best $best is not the score shown"
  [ "$(q "select value from prefs where key = 'CurrentLevelStar${n}OfMode1'")" = "3" ] || fail "level $n: not 3 stars stored"
  n=$next
done
[ "$(q "select count(*) from prefs where key like 'LevelBest%OffMode1'")" -eq "$levels" ] || fail "more best scores than levels"
sum=$(q "select sum(value) from prefs where key like 'LevelBest%OffMode1'")
total=$(q "select value from prefs where key = 'TotalScore'")
[ "$sum" = "$total" ] || fail "the total $total is not the sum $sum of the best scores"
coins=$(q "select value from prefs where key = 'Coins'")
[ "$coins" -ge $((180 * levels)) ] && [ "$coins" -le $((249 * levels)) ] || fail "coins $coins are not $levels payments of 180 to 249"
echo "$levels levels completed: total $total, coins $coins"
