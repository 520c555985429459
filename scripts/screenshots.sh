#!/bin/sh
# screenshots.sh [OUT_DIR] [CURBSIDE]
# Writes pictures of the game's pages (start-up, menu, settings, privacy, records, level list,
# vehicle page, pop-ups, garage, a level's HUD in each camera view, pause, time-out, crash,
# failed and complete) at 1280x720, 2400x1080 and 720x1280, one folder a size, for a look.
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
echo "pictures in $out"
exit $status
