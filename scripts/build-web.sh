#!/usr/bin/env bash
# Builds the browser version: build-web/app/curbside.html (+ .js, .wasm, .data).
#
# Installs what it needs from Debian (scripts/packages-web.txt), fetches the
# Debian source packages of SDL2, SDL2_ttf with FreeType, SDL2_mixer, Bullet
# and SQLite with `apt-get source` (through a private APT configuration under
# the cache, so nothing is written into /etc/apt) and builds them once with
# emscripten as static libraries into a cache outside the clone:
# $CURBSIDE_WEB_CACHE, else $XDG_CACHE_HOME/curbside-web, else
# ~/.cache/curbside-web. Then configures the game with emcmake and links it.
# Every core builds ($CURBSIDE_JOBS sets another number of jobs).
#
# Usage: scripts/build-web.sh [--deps-only] [-DNAME=VALUE...]   (-D: more CMake settings for the game)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${CURBSIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/curbside-web}"
prefix="$cache/prefix"
jobs="${CURBSIDE_JOBS:-$(nproc)}"
deps_only=0
cmake_args=()
for arg in "$@"; do
  case "$arg" in
    --deps-only) deps_only=1 ;;
    -D*) cmake_args+=("$arg") ;;
    *) echo "build-web.sh: unknown argument '$arg' (--deps-only, -DNAME=VALUE)" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh" "$root/scripts/packages.txt"
"$root/scripts/install-deps.sh" "$root/scripts/packages-web.txt"
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- Debian source packages --------------------------------------------------

# apt-get source reads a private APT configuration under the cache: its own source
# list (deb-src entries for the Debian archives the system's own entries name), its
# own package lists and caches. Nothing under /etc/apt or /var/lib/apt is written,
# and no sudo is needed for it.
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/deb-src.sources" -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
          -o "Dir::State::lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
# As root, apt's download user cannot write into root's cache folder: download as root.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)

# Prints deb822 deb-src stanzas for the Debian archives of the system's source entries.
system_deb_src() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && /debian/ && !/(^|\n)Enabled: *no/ {
           gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done
  # One-line entries, written in deb822 form.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk '$1 == "deb" && /debian/ {
           i = 2; signed = ""
           if ($2 ~ /^\[/) {
             for (; i <= NF; i++) {
               if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\]$/, "", signed) }
               if ($i ~ /\]$/) break
             }
             i++
           }
           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
           for (j = i + 2; j <= NF; j++) printf " %s", $j
           printf "\n"
           if (signed != "") printf "Signed-By: %s\n", signed
           printf "\n" }' "$f"
  done
}

# Writes the private source list; reads the archives' source indexes again when it
# changed, when there are none yet, or when asked (a package version went away).
apt_ready=0
private_apt() {
  local refresh="${1:-0}" tmp
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  tmp="$(mktemp)"
  # The same archive named twice (a deb and a deb-src entry of its own) is read once.
  system_deb_src | awk 'BEGIN { RS = ""; ORS = "\n\n" } !seen[$0]++' >"$tmp"
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "build-web: no Debian archive is configured in /etc/apt; cannot fetch source packages" >&2
    exit 1
  fi
  if ! cmp -s "$tmp" "$apt_dir/deb-src.sources"; then
    mv "$tmp" "$apt_dir/deb-src.sources"
    refresh=1
  else
    rm -f "$tmp"
  fi
  ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1 || refresh=1
  if [ "$refresh" = 1 ]; then
    echo "build-web: reading the Debian source indexes into $apt_dir" >&2
    apt-get "${apt_opts[@]}" update -qq >&2
  fi
  apt_ready=1
}

# source_version PACKAGE: the version of its source package in the private lists, or nothing.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

# fetch PACKAGE: unpacks the Debian source package under $cache/src; prints its folder.
fetch() {
  local pkg="$1" version dir
  [ "$apt_ready" = 1 ] || private_apt
  version="$(source_version "$pkg")"
  if [ -z "$version" ]; then
    private_apt 1
    version="$(source_version "$pkg")"
  fi
  [ -n "$version" ] || { echo "build-web: no source package $pkg" >&2; exit 1; }
  mkdir -p "$cache/src"
  local upstream="${version#*:}"
  upstream="${upstream%-*}"
  dir="$cache/src/$pkg-$upstream"
  if [ ! -f "$dir/.unpacked-$version" ]; then
    rm -rf "$dir"
    if ! (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq "$pkg=$version" >/dev/null); then
      # The archive may have moved on since the indexes were read: read them again once.
      private_apt 1
      version="$(source_version "$pkg")"
      upstream="${version#*:}"
      upstream="${upstream%-*}"
      dir="$cache/src/$pkg-$upstream"
      rm -rf "$dir"
      (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq "$pkg=$version" >/dev/null)
    fi
    touch "$dir/.unpacked-$version"
  fi
  echo "$dir"
}

# --- libraries, built once ---------------------------------------------------

# Part of each library's stamp: raise it when a recipe below changes, and the libraries build again.
recipe=1
stamp() { echo "$prefix/.built-$1-$recipe"; }

build_cmake_dep() {
  local name="$1" src="$2"
  shift 2
  local bdir="$cache/build/$name"
  rm -rf "$bdir"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log" >&2; exit 1; }
  cmake --build "$bdir" --parallel "$jobs" >>"$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log" >&2; exit 1; }
  cmake --install "$bdir" >>"$cache/build/$name.log" 2>&1
}

build_sdl2() {
  local src
  src="$(fetch libsdl2)"
  echo "build-web: SDL2 from $(basename "$src")"
  build_cmake_dep sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_bullet() {
  local src
  src="$(fetch bullet)"
  echo "build-web: Bullet from $(basename "$src")"
  build_cmake_dep bullet "$src" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF
}

# The libraries below find SDL2 and FreeType in the prefix.
in_prefix=(-DCMAKE_FIND_ROOT_PATH="$prefix")

build_freetype() {
  local src
  src="$(fetch freetype)"
  echo "build-web: FreeType from $(basename "$src")"
  build_cmake_dep freetype "$src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  local src
  src="$(fetch libsdl2-ttf)"
  echo "build-web: SDL2_ttf from $(basename "$src")"
  build_cmake_dep sdl2_ttf "$src" "${in_prefix[@]}" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# Only what the game plays: clips it makes itself, as WAVE or raw samples.
build_sdl2_mixer() {
  local src
  src="$(fetch libsdl2-mixer)"
  echo "build-web: SDL2_mixer from $(basename "$src")"
  build_cmake_dep sdl2_mixer "$src" "${in_prefix[@]}" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
    -DSDL2MIXER_WAVE=ON
}

build_sqlite() {
  local src bdir="$cache/build/sqlite"
  src="$(fetch sqlite3)"
  echo "build-web: SQLite from $(basename "$src")"
  # The source tree makes its single-file amalgamation with the host's compiler and tclsh.
  rm -rf "$bdir"
  mkdir -p "$bdir" "$prefix/lib" "$prefix/include"
  (cd "$bdir" && "$src/configure" --disable-tcl >"$bdir.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$bdir.log" 2>&1) ||
    { tail -40 "$bdir.log" >&2; exit 1; }
  emcc -O2 -c "$bdir/sqlite3.c" -o "$bdir/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$bdir/sqlite3.o"
  cp "$bdir/sqlite3.h" "$bdir/sqlite3ext.h" "$prefix/include/"
}

# Header-only libraries and the interface's font come from the Debian packages
# the desktop build uses; copied, so the browser build never looks into the
# host's /usr/include or /usr/share.
copy_host_files() {
  mkdir -p "$prefix/include/stb" "$prefix/share/fonts"
  rm -rf "$prefix/include/nlohmann" "$prefix/include/glm"
  cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"
  cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$prefix/share/fonts/"
}

mkdir -p "$prefix" "$cache/build"
for dep in sdl2 freetype sdl2_ttf sdl2_mixer bullet sqlite host-files; do
  if [ ! -f "$(stamp "$dep")" ]; then
    start=$SECONDS
    case "$dep" in
      sdl2) build_sdl2 ;;
      freetype) build_freetype ;;
      sdl2_ttf) build_sdl2_ttf ;;
      sdl2_mixer) build_sdl2_mixer ;;
      bullet) build_bullet ;;
      sqlite) build_sqlite ;;
      host-files) copy_host_files ;;
    esac
    rm -f "$prefix/.built-$dep-"*
    touch "$(stamp "$dep")"
    [ "$dep" = host-files ] || echo "build-web: $dep built in $((SECONDS - start)) s"
  fi
done
[ "$deps_only" = 1 ] && exit 0

# --- the game ----------------------------------------------------------------

emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCURBSIDE_WEB_DEPS="$prefix" ${cmake_args[@]+"${cmake_args[@]}"} >/dev/null
cmake --build "$root/build-web" --parallel "$jobs"
echo "build-web: $root/build-web/app/curbside.html"
