#!/bin/sh
# screenshots.sh [OUT_DIR] [CURBSIDE]
# Writes pictures of the game's pages (start-up, menu, settings, privacy, records, level list,
# vehicle page, pop-ups, garage, a level's HUD in each camera view, pause, time-out, crash,
# failed and complete) at 1280x720, 2400x1080 and 720x1280, one folder a size, for a look;
# then every course at 4 s (the car-controls tutorial already seen, so nothing covers the
# course) at 1280x720 into courses/, each with what its frame cost.
# OUT_DIR defaults to a folder outside the clone; CURBSIDE to build/app/curbside.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-${TMPDIR:-/tmp}/curbside-screenshots}
game=${2:-$here/../build/app/curbside}
[ -x "$game" ] || { echo "screenshots.sh: no game at $game (build it first)"; exit 2; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Without a display the pictures are drawn offscreen.
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
status=0
for size in 1280x720 2400x1080 720x1280; do
  mkdir -p "$out/$size"
  script="$out/$size/pages.scn"
  # Upright, the game holds still behind its turn-your-phone screen: those pictures are few.
  pages=screenshots.scn
  [ "$size" = 720x1280 ] && pages=screenshots_upright.scn
  sed "s|@OUT@|$out/$size|g" "$here/$pages" >"$script"
  echo "$size:"
  "$game" --script "$script" --window "$size" --seed 1 --ads nofill | tail -1 || status=1
done
# The courses: the tutorial shows once, so a first short run marks it seen.
mkdir -p "$out/courses"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --level 1 --car 1:1 --seconds 1 --data-dir "$data/seen" >/dev/null || status=1
echo "courses:"
for n in $(seq 1 20); do
  level=$(printf 'level%02d' "$n")
  mkdir -p "$data/$level"
  cp "$data/seen/progress.db" "$data/$level/progress.db"
  cost=$("$game" --verbose --level "$n" --car 1:1 --seconds 4 --data-dir "$data/$level" \
    --screenshot "$out/courses/$level.png" 2>&1 | grep '^screenshot:') || status=1
  echo "  $level.png ${cost#screenshot: }"
done
echo "pictures in $out"
exit $status
