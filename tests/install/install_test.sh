#!/bin/sh
# install_test.sh CMAKE BUILD_DIR WORK_DIR
# Installs the build into a fresh prefix and runs the installed program headless
# from another folder: it reaches the menu, and reads the installed files.
set -u
cmake="$1" build="$2" work="$3"
fail() { echo "install_test: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/elsewhere"
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }

for f in bin/curbside share/curbside/cars.json share/curbside/levels/level01.json share/curbside/icons/app_icon.png \
         share/applications/curbside.desktop share/icons/hicolor/48x48/apps/curbside.png \
         share/icons/hicolor/128x128/apps/curbside.png share/icons/hicolor/256x256/apps/curbside.png \
         share/doc/curbside/LICENSE share/doc/curbside/THIRD_PARTY.md; do
  [ -f "$prefix/$f" ] || fail "the install holds no $f"
done
grep -q '^Exec=curbside$' "$prefix/share/applications/curbside.desktop" || fail "curbside.desktop starts no curbside"
grep -q '^Icon=curbside$' "$prefix/share/applications/curbside.desktop" || fail "curbside.desktop names no icon"

cd "$work/elsewhere"
out="$(env -u CURBSIDE_ASSETS "$prefix/bin/curbside" --headless --seconds 3 --verbose --data-dir "$work/data" 2>&1)" ||
  { echo "$out"; fail "the installed program failed"; }
echo "$out" | grep -q '^scene: Menu$' || { echo "$out"; fail "the installed program did not reach the menu"; }

# It reads the installed courses, not the source tree's: a broken installed course stops it.
echo '{ "broken": ' >"$prefix/share/curbside/levels/level03.json"
out="$(env -u CURBSIDE_ASSETS "$prefix/bin/curbside" --headless --seconds 1 --data-dir "$work/data" 2>&1)"
code=$?
[ "$code" -eq 2 ] || { echo "$out"; fail "a broken installed course gave exit code $code, not 2"; }
echo "$out" | grep -q 'level03.json' || { echo "$out"; fail "the error names no level03.json"; }
# ... and $CURBSIDE_ASSETS still overrides where the files are.
out="$(CURBSIDE_ASSETS="$work/does-not-exist" "$prefix/bin/curbside" --headless --seconds 1 \
       --data-dir "$work/data" 2>&1)"
code=$?
[ "$code" -eq 2 ] || { echo "$out"; fail "a missing \$CURBSIDE_ASSETS folder gave exit code $code, not 2"; }
rm -rf "$work"
echo "install_test: the installed program reached the menu from $work/elsewhere"
