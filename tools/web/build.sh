#!/usr/bin/env bash
# Builds the game for the browser into build-web/: gasgiants.js, .wasm and
# .data (the font) beside index.html. The libraries come from
# tools/web/libraries.sh, built once into the cache.
#   GG_WEB_THREADS=off   builds it without threads into build-web-nothreads/
#                        instead (its sounds render between frames, and the
#                        page needs no cross-origin isolation)
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
libs=$(tools/web/libraries.sh)
export PKG_CONFIG_PATH=$libs/lib/pkgconfig
threads=${GG_WEB_THREADS:-on}
out=build-web
[ "$threads" = on ] || out=build-web-nothreads
emcmake cmake -S . -B $out -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DGG_WEB_THREADS=$threads \
  -DCMAKE_PREFIX_PATH="$libs" -DCMAKE_FIND_ROOT_PATH="$libs" >/dev/null
cmake --build $out --target gasgiants
