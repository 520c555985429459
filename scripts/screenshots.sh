#!/bin/sh
# Pictures of the game for checking its look: every course at 4 s (the car-controls
# tutorial already seen, so nothing covers the course), the menu and the garage, written
# as PNG files into a folder outside the clone, with what each frame cost.
#
#   scripts/screenshots.sh OUT_DIR        (uses build/app/curbside; builds it when missing)
#
# Drawn offscreen (SDL's offscreen driver), on the game's virtual clock: the same
# pictures every time.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 1 ]; then
  echo "usage: scripts/screenshots.sh OUT_DIR" >&2
  exit 2
fi
mkdir -p "$1"
out="$(cd "$1" && pwd)"
case "$out/" in
  "$root"/*) echo "screenshots.sh: $1: inside the clone; pictures go elsewhere" >&2; exit 2 ;;
esac
game="${CURBSIDE_BUILD:-$root/build}/app/curbside"
if [ ! -x "$game" ]; then
  echo "screenshots.sh: building the game first"
  "$root/scripts/build.sh"
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

shot() {  # NAME ARGS...: one picture, and its cost line
  name="$1"
  shift
  cost="$("$game" --verbose --data-dir "$data/$name" "$@" --screenshot "$out/$name.png" 2>&1 | grep '^screenshot:' || true)"
  echo "$name.png ${cost#screenshot: }"
}

# The tutorial shows once; a first short run of the level marks it seen.
"$game" --headless --level 1 --car 1:1 --seconds 1 --data-dir "$data/seen" >/dev/null
for n in $(seq 1 20); do
  level="$(printf 'level%02d' "$n")"
  mkdir -p "$data/$level"
  cp "$data/seen/progress.db" "$data/$level/progress.db"
  shot "$level" --level "$n" --car 1:1 --seconds 4
done
shot menu --seconds 4
# The garage: the autoplay driver presses play and picks the first level; the vehicle page is up.
shot garage --autoplay --seconds 3.8
echo "screenshots.sh: $(ls "$out"/*.png | wc -l) pictures in $out"
