#pragma once
// The font renderer, SDL2_ttf, loaded when the first label is set rather
// than with the game: the menu's first picture has no letters, and the
// library and those it brings (FreeType, HarfBuzz, GLib...) cost a start a
// millisecond or two and a megabyte and a half.
#include <SDL2/SDL_ttf.h>

namespace gg::ttf {

#define GG_TTF_FUNCTIONS(X)                                                                         \
  X(Init)                                                                                           \
  X(Quit)                                                                                           \
  X(OpenFont)                                                                                       \
  X(CloseFont)                                                                                      \
  X(SetFontOutline)                                                                                 \
  X(SizeUTF8)                                                                                       \
  X(FontLineSkip)                                                                                   \
  X(FontHeight)                                                                                     \
  X(RenderUTF8_Blended)

// Each TTF_ function of that name, once load() has found it.
#define GG_TTF_DECLARE(name) extern decltype(&TTF_##name) name;
GG_TTF_FUNCTIONS(GG_TTF_DECLARE)
#undef GG_TTF_DECLARE

// Loads the library and looks its functions up, the first time it is
// called; false, with one diagnostic, when the library or a function is
// missing.
bool load();

} // namespace gg::ttf
