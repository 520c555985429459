#!/bin/sh
# deb_test.sh CPACK BUILD_DIR WORK_DIR VERSION
# Makes the Debian package, checks its declared dependencies, unpacks it with
# dpkg-deb -x (nothing is installed into the system) and runs the unpacked program.
set -u
cpack="$1" build="$2" work="$3" version="$4"
fail() { echo "deb_test: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/elsewhere"
(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
deb="$(ls "$work"/out/curbside_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no curbside_*.deb"; }

info="$(dpkg-deb --info "$deb")"
depends="$(echo "$info" | sed -n 's/^ Depends: //p')"
for dep in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbullet libsqlite3-0 libepoxy0; do
  echo "$depends" | grep -q "$dep" || { echo "$info"; fail "the package does not depend on $dep"; }
done

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
bin="$work/root/usr/bin/curbside"
[ -x "$bin" ] || fail "the package holds no usr/bin/curbside"
[ -f "$work/root/usr/share/applications/curbside.desktop" ] || fail "the package holds no curbside.desktop"
[ -f "$work/root/usr/share/icons/hicolor/256x256/apps/curbside.png" ] || fail "the package holds no icon"
[ -f "$work/root/usr/share/doc/curbside/THIRD_PARTY.md" ] || fail "the package holds no notices"

cd "$work/elsewhere"
answer="$("$bin" --version)" || fail "curbside --version failed"
case "$answer" in
  "curbside $version"|"curbside $version (git "*")") ;;
  *) fail "curbside --version says '$answer', not curbside $version" ;;
esac
out="$(env -u CURBSIDE_ASSETS "$bin" --headless --seconds 3 --verbose --data-dir "$work/data" 2>&1)" ||
  { echo "$out"; fail "the unpacked program failed"; }
echo "$out" | grep -q '^scene: Menu$' || { echo "$out"; fail "the unpacked program did not reach the menu"; }
echo "deb_test: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB) answers '$answer' and reaches the menu; Depends: $depends"
rm -rf "$work"
