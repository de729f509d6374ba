#!/usr/bin/env bash
# Builds build/web/ (the page, the module and its data, and build/web/node/ for the command
# line) with emscripten, on the libraries scripts/web-deps.sh built. Usage: web-build.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export JOBS=$jobs # the libraries and the page's pack are made on as many
prefix=$(scripts/web-deps.sh)
if [ ! -f build/wasm/build.ninja ] ||
  ! grep -qxF "RAMPARTS_WEB_PREFIX:PATH=$prefix" build/wasm/CMakeCache.txt; then
  emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRAMPARTS_BUILD_TESTS=OFF -DRAMPARTS_BUILD_BENCH=OFF -DRAMPARTS_WEB_PREFIX="$prefix" \
    -DRAMPARTS_WEB_OUTPUT="$PWD/build/web"
fi
cmake --build build/wasm -j "$jobs"
