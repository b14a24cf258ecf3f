#!/usr/bin/env bash
# Builds the libraries the browser build links -- SDL2, FreeType, SDL2_ttf
# and Bullet -- from Debian's own source packages with emscripten, once, into
# a cache folder that later builds reuse. The folder is keyed by the recipe
# (from `flags=` on) and the compiler's version, so a change in either
# builds them anew. GG_WEB_THREADS=off builds them without threads, into a
# folder of their own.
# Prints the folder the libraries are installed in (its include/ and lib/).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/gasgiants-web
threads=${GG_WEB_THREADS:-on}
key=$( (sed -n '/^flags=/,$p' "$0"; emcc --version | head -1; [ "$threads" = on ] || echo "threads $threads") |
  sha256sum | cut -c1-12)
prefix=$cache/libs-$key
[ -f "$prefix/done" ] && { echo "$prefix"; exit 0; }

# emscripten's JavaScript tools load acorn from Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The sources, from Debian's source packages (a deb-src twin of the Debian
# entry in the machine's apt sources is added when it is missing).
src=$cache/src
mkdir -p "$src"
if ! ls -d "$src"/libsdl2-2* "$src"/libsdl2-ttf-* "$src"/freetype-* "$src"/bullet-* >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/gasgiants-deb-src.sources >/dev/null
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/gasgiants-deb-src.list >/dev/null
    fi
    $sudo apt-get update -qq
  fi
  (cd "$src" && apt-get source -qq libsdl2 libsdl2-ttf freetype bullet >&2)
fi
dir() { ls -d "$src"/$1 | head -1; }

# Every library for size, and with threads unless asked otherwise: the sound
# set renders on worker threads in the browser as it does natively.
flags="-pthread -Oz"
sdl_threads=ON
[ "$threads" = on ] || { flags="-Oz"; sdl_threads=OFF; }
configure() { # configure NAME SOURCE [cmake options...]
  local name=$1 source=$2; shift 2
  emcmake cmake -S "$source" -B "$cache/build-$key/$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$cache/build-$key/$name" -j "$jobs" >&2
  cmake --install "$cache/build-$key/$name" >&2
}

configure sdl2 "$(dir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=$sdl_threads -DSDL_THREADS=$sdl_threads
configure freetype "$(dir 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
configure sdl2_ttf "$(dir 'libsdl2-ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
configure bullet "$(dir 'bullet-*')" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
rm -rf "$cache/build-$key"
touch "$prefix/done"
echo "$prefix"
