#!/usr/bin/env bash
# Builds the libraries the game links for WebAssembly from Debian's source packages, into
# ${XDG_CACHE_HOME:-$HOME/.cache}/ramparts/web-deps/<key>/prefix, and prints that prefix on
# standard output. The key is made of the versions of the packages the sources come from and of
# the recipe's number below, so an unchanged machine reuses its build in a moment and a new
# version builds anew.
# Sources come only from Debian's archive (`apt-get source`); the source lists are enabled beside
# the binary ones when missing. Progress and the build logs go to standard error and <key>/logs.
set -euo pipefail

# Raise it whenever a library is built differently.
recipe=3
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
here=$(cd "$(dirname "$0")" && pwd)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/ramparts/web-deps

# The binary packages whose source packages are built here, with the toolchain that builds them.
sources=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev zlib1g-dev libzstd-dev
  libfreetype-dev libpugixml-dev nlohmann-json3-dev libicu-dev)
say() { echo "web-deps: $*" >&2; }

versions() {
  for pkg in emscripten "${sources[@]}"; do
    printf '%s %s\n' "$pkg" "$(apt-cache policy "$pkg" | awk '/Candidate:/ {print $2}')"
  done
}
key=$( (versions; echo "recipe $recipe") | sha256sum | cut -c1-16)
dir=$cache_root/$key
prefix=$dir/prefix
if [ -f "$dir/done" ]; then
  echo "$prefix"
  exit 0
fi
command -v emcc >/dev/null || { say "emcc is missing: run scripts/install-deps.sh --web"; exit 1; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Debian's source lists: the same archive and suites as the binary ones.
enable_sources() {
  grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ && return
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { say "no $list to copy the source lists from"; exit 1; }
  say "enabling Debian's source lists"
  sed 's/^Types: deb$/Types: deb-src/' "$list" |
    "${sudo[@]}" tee /etc/apt/sources.list.d/ramparts-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# An interrupted build goes on from the last library it finished (a stamp each).
mkdir -p "$dir/src" "$dir/logs" "$dir/stamps" "$prefix"
done_already() { [ -f "$dir/stamps/$1" ]; }
stamp() { touch "$dir/stamps/$1"; }
if ! done_already sources; then
  enable_sources
  say "downloading the sources (logs in $dir/logs)"
  rm -rf "$dir/src" && mkdir -p "$dir/src"
  (cd "$dir/src" && apt-get source -qq "${sources[@]}" >"$dir/logs/sources.log" 2>&1) || {
    "${sudo[@]}" apt-get update -qq && (cd "$dir/src" && apt-get source -qq "${sources[@]}" \
      >"$dir/logs/sources.log" 2>&1)
  } || { say "apt-get source failed: $dir/logs/sources.log"; exit 1; }
  stamp sources
fi

src() { find "$dir/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# No ports: every library is found in the prefix.
cmake_lib() {
  local name=$1 source=$2
  shift 2
  done_already "$name" && return
  say "building $name"
  {
    emcmake cmake -S "$source" -B "$dir/build/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$dir/build/$name" -j "$jobs" &&
      cmake --install "$dir/build/$name"
  } >"$dir/logs/$name.log" 2>&1 || { say "$name failed: $dir/logs/$name.log"; exit 1; }
  stamp "$name"
}

build_zlib() {
  done_already zlib && return
  say "building zlib"
  local b=$dir/build/zlib
  rm -rf "$b" && mkdir -p "$b" && cp -a "$(src zlib)/." "$b/"
  (cd "$b" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$dir/logs/zlib.log" 2>&1 ||
    { say "zlib failed: $dir/logs/zlib.log"; exit 1; }
  stamp zlib
}

# ICU: the host tools first (they make the data), then the common library for WebAssembly, whose
# data holds only what the line break iterator reads.
build_icu() {
  local icu host cross data
  icu=$(src icu)/source
  host=$dir/build/icu-host
  cross=$dir/build/icu-wasm
  data=$dir/build/icu-data
  done_already icu && return
  mkdir -p "$host" "$cross/lib" "$cross/bin" "$data"
  if ! done_already icu-host; then
    (cd "$host" && "$icu/configure" --disable-tests --disable-samples --disable-extras \
      --enable-static --disable-shared && make -j "$jobs") >"$dir/logs/icu-host.log" 2>&1 ||
      { say "icu (host) failed: $dir/logs/icu-host.log"; return 1; }
    stamp icu-host
  fi
  (cd "$cross" && emconfigure "$icu/configure" --host=i686-pc-linux-gnu \
    --with-cross-build="$host" --prefix="$prefix" --enable-static --disable-shared \
    --disable-tools --disable-tests --disable-samples --disable-extras --disable-icuio \
    --disable-layoutex --with-data-packaging=static &&
    emmake make -j "$jobs" -C stubdata && emmake make -j "$jobs" -C common &&
    emmake make -C common install) >"$dir/logs/icu-wasm.log" 2>&1 ||
    { say "icu (wasm) failed: $dir/logs/icu-wasm.log"; return 1; }
  local built version
  built=$(find "$host/data/out/build" -mindepth 1 -maxdepth 1 -type d -name 'icudt*l' | head -n1)
  version=$(basename "$built" | sed 's/^icudt\([0-9]*\)l$/\1/')
  (
    cd "$built"
    printf '%s\n' root.res res_index.res brkitr/root.res brkitr/res_index.res brkitr/line.brk \
      >"$data/files.txt"
    export LD_LIBRARY_PATH=$host/lib
    "$host/bin/gencmn" -n "icudt${version}l" -d "$data" -s . 0 "$data/files.txt" &&
      # genccode names the array after the file; ICU looks for "icudt<version>_dat".
      cp "$data/icudt${version}l.dat" "$data/icudt${version}.dat" &&
      "$host/bin/genccode" -d "$data" "$data/icudt${version}.dat" &&
      emcc -O2 -I"$prefix/include" -c "$data/icudt${version}_dat.c" -o "$data/icudata.o" &&
      rm -f "$prefix/lib/libicudata.a" && emar rcs "$prefix/lib/libicudata.a" "$data/icudata.o"
  ) >"$dir/logs/icu-data.log" 2>&1 || { say "icu (data) failed: $dir/logs/icu-data.log"; return 1; }
  # ICU's own .pc files come from the full install, which its data step breaks here.
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/icu-uc.pc" <<PC
prefix=$prefix
Name: icu-uc
Description: ICU's common library, with the line break data only
Version: $version
Libs: -L\${prefix}/lib -licuuc -licudata
Cflags: -I\${prefix}/include
PC
  stamp icu
}

say "building ICU in the background"
build_icu &
icu_pid=$!

cmake_lib sdl2 "$(src libsdl2)" -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_SHARED=OFF \
  -DSDL_STATIC=ON -DSDL_TEST=OFF
build_zlib
cmake_lib zstd "$(src libzstd)/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
  -DZSTD_BUILD_STATIC=ON -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_BUILD_TESTS=OFF
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib sdl2-ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
cmake_lib sdl2-image "$(src libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF
cmake_lib sdl2-mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_SAMPLES=OFF
cmake_lib pugixml "$(src pugixml)"
cmake_lib nlohmann-json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF

wait "$icu_pid" || exit 1
rm -rf "$dir/build" "$dir/src"
touch "$dir/done"
# Older builds of other versions are left to the user's cache cleaning, except exact leftovers.
find "$cache_root" -mindepth 1 -maxdepth 1 -type d ! -name "$key" ! -exec test -f {}/done \; \
  -exec rm -rf {} + 2>/dev/null || true
say "done: $prefix"
echo "$prefix"
