/*
 * Holds the pointers to the font renderer's functions and fills them on demand. In the browser
 * they point at linked functions from the start; elsewhere they are null until load() succeeds, so
 * it must come before any call through them.
 */
#include "platform/gl/font_library.h"

#include <string>

#include <SDL2/SDL_loadso.h>

#include "platform/diagnostics.h"

namespace gg::ttf {

#if defined(__EMSCRIPTEN__)

// The browser build has the library linked in.
#define GG_TTF_DEFINE(name) decltype(&TTF_##name) name = &TTF_##name;
GG_TTF_FUNCTIONS(GG_TTF_DEFINE)
#undef GG_TTF_DEFINE

bool load() { return true; }

#else

#define GG_TTF_DEFINE(name) decltype(&TTF_##name) name = nullptr;
GG_TTF_FUNCTIONS(GG_TTF_DEFINE)
#undef GG_TTF_DEFINE

namespace {

bool lookUp() {
  // The handle is not kept and the library is not unloaded, so the pointers found stay good.
  void* library = nullptr;
  // Its name on a desktop system, and on a phone where it comes with the game.
  for (const char* file : {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"})
    if ((library = SDL_LoadObject(file))) break;
  if (!library) {
    diagnostic("the font renderer SDL2_ttf is not installed (Debian package libsdl2-ttf-2.0-0); labels are not drawn");
    return false;
  }
// The return leaves lookUp() itself: the first missing function ends the search, with the later
// pointers still null.
#define GG_TTF_LOAD(name)                                                                           \
  name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(library, "TTF_" #name));                 \
  if (!name) {                                                                                      \
    diagnostic("the font renderer SDL2_ttf has no TTF_" #name "; labels are not drawn");            \
    return false;                                                                                   \
  }
  GG_TTF_FUNCTIONS(GG_TTF_LOAD)
#undef GG_TTF_LOAD
  return true;
}

} // namespace

bool load() {
  // The static keeps a failure as well as a success, so the diagnostic comes once and no later
  // call tries again.
  static const bool loaded = lookUp();
  return loaded;
}

#endif

} // namespace gg::ttf
