#!/usr/bin/env bash
# Builds the game for the browser into build-web/: gasgiants.js, .wasm and
# .data (the font) beside index.html. The libraries come from
# tools/web/libraries.sh, built once into the cache.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
libs=$(tools/web/libraries.sh)
export PKG_CONFIG_PATH=$libs/lib/pkgconfig
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_PREFIX_PATH="$libs" -DCMAKE_FIND_ROOT_PATH="$libs" >/dev/null
cmake --build build-web --target gasgiants
