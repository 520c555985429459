#!/bin/sh
# autoplay_levels_test.sh CURBSIDE DIR
# The driver reaches every level the way a player does: it drags the level list
# to a card past the visible part, plays level 1 when the stored level has no
# card, and steps back from a stored car that is still locked.
set -u
game=$1
dir=$2
fail() { echo "FAIL: $*"; exit 1; }

# A store where every level is open, at level LEVEL.
open_store() {
  rm -rf "$dir"
  mkdir -p "$dir"
  "$game" --headless --seconds 0.1 --data-dir "$dir" >/dev/null 2>&1 || fail "the game did not start"
  n=2
  while [ "$n" -le 20 ]; do
    sqlite3 "$dir/progress.db" "insert or replace into prefs values('IsLevelUnlock${n}OfMode1', 'string', 'true')"
    n=$((n + 1))
  done
  sqlite3 "$dir/progress.db" "insert or replace into prefs values('Level', 'int', $1)"
}

for case in "20 20" "17 17" "999 1" "-5 1"; do
  set -- $case
  open_store "$1"
  out=$("$game" --headless --autoplay --levels 1 --data-dir "$dir" --seed 1 --verbose 2>&1)
  echo "$out" | grep -q "^level $2: completed in " || fail "stored level $1: level $2 was not played: $(echo "$out" | tail -3)"
  if [ "$2" -gt 12 ]; then
    echo "$out" | grep -q '^autoplay: drag LevelScroll' || fail "stored level $1: reached without a drag"
  fi
  echo "stored level $1: level $2 played"
done

# A locked car stored on a fresh install: after level 1 the vehicle page shows it locked.
rm -rf "$dir"
out=$("$game" --headless --autoplay --levels 2 --level 1 --car 1:2 --data-dir "$dir" --seed 1 2>&1)
[ "$(echo "$out" | grep -c ': completed in ')" -eq 2 ] || fail "--car 1:2: not two levels completed: $(echo "$out" | tail -3)"
echo "--car 1:2: two levels completed"
