# The browser build (emscripten): the same game on WebGL 2, Web Audio and the
# page's local storage. Included by the top-level CMakeLists.txt when the
# compiler is emscripten; tools/web/build.sh configures it.

# Header-only pieces the machine already has (glm, the GL function types),
# linked in one by one so that no host system header shadows the browser's.
set(GG_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${GG_HOST_HEADERS}/GL)
file(CREATE_LINK /usr/include/glm ${GG_HOST_HEADERS}/glm SYMBOLIC)
file(CREATE_LINK /usr/include/GL/glcorearb.h ${GG_HOST_HEADERS}/GL/glcorearb.h SYMBOLIC)
set(GLM_INCLUDE ${GG_HOST_HEADERS} CACHE PATH "glm's folder" FORCE)

# The libraries built for the browser (tools/web/libraries.sh), static
# ones under the names the backends link. SDL2's own headers come first:
# emscripten's old SDL 1 headers would otherwise answer "SDL.h" silently.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
  target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
endif()
find_path(GG_SDL2_HEADERS SDL.h PATH_SUFFIXES include/SDL2 REQUIRED NO_DEFAULT_PATH PATHS ${CMAKE_PREFIX_PATH})
include_directories(BEFORE ${GG_SDL2_HEADERS})

# C++20 library pieces this toolchain's library still lacks.
include_directories(BEFORE ${CMAKE_CURRENT_LIST_DIR}/compat)
# Threads: the sounds render on workers, as natively. Off, the page needs no
# cross-origin isolation and the sounds render between frames; the libraries
# must then be built without threads too (GG_WEB_THREADS=off tools/web/build.sh).
option(GG_WEB_THREADS "The browser build renders its sounds on worker threads" ON)
set(GG_THREAD_FLAGS "")
if(GG_WEB_THREADS)
  set(GG_THREAD_FLAGS -pthread)
endif()
# Tail calls: the coroutines' hand-over from one sequence to the next.
add_compile_options(${GG_THREAD_FLAGS} -mtail-call)
# glm writes to a volatile float the old way, which this compiler calls deprecated.
add_compile_options(-Wno-deprecated-volatile)
# Its compiler finds the coroutine types under std::experimental (see compat/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${GG_THREAD_FLAGS} -mtail-call)

set(GG_FONT /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf)
set(GG_PAGE_FLAGS
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # No run has gone past 64 MB; a phone's browser may refuse a page that
  # reserves a large maximum (iOS does), so it is four times that.
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=256MB
  -sENVIRONMENT=web,worker
  # The page's own pieces the game calls (the canvas's pixel ratio, the
  # sound output's worklet).
  --js-library ${CMAKE_CURRENT_LIST_DIR}/page_library.js
  # SDL's Web Audio output calls these JavaScript helpers (from a file: their
  # names start with a dollar, which no shell leaves alone).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_functions.json
  # The font, at the path the game looks for it.
  --preload-file ${GG_FONT}@${GG_FONT})
if(GG_WEB_THREADS)
  # Every worker the sound library and the sound output start is ready
  # before main() runs, so starting one never waits on the page.
  list(APPEND GG_PAGE_FLAGS -sUSE_PTHREADS=1 -sPTHREAD_POOL_SIZE=5)
endif()
set(GG_PAGE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page_library.js ${CMAKE_CURRENT_LIST_DIR}/library_functions.json)
