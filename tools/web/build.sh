#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (gasgiants.js, .wasm,
# .worker.js and .data, the font), then the site a static host serves from
# it into build-web/site/ (tools/web/site.mjs), its icons cut from a picture
# the native game draws of its menu (build/gasgiants, built first). The
# libraries come from tools/web/libraries.sh, built once into the cache.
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
./build/gasgiants --headless --script tools/web/icon.gg --screenshots $out/icon >/dev/null
node tools/web/site.mjs $out $out/icon/menu-logo.png
