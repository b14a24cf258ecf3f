#include "platform/gl/text_cache.h"

#include <algorithm>
#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/diagnostics.h"
#include "platform/ui/text.h"

namespace gg {

std::string findComicFont() {
  // Debian has moved the font between these folders over its releases.
  for (const char* path : {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                           "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
                           "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.otf"}) {
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
  }
  diagnostic("the Comic Neue font is not installed (Debian package fonts-comic-neue); labels are not drawn");
  return {};
}

TextCache::TextCache() : fontPath_(findComicFont()) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    diagnostic(std::string("cannot start the font renderer: ") + TTF_GetError());
    fontPath_.clear();
  }
}

TextCache::~TextCache() {
  for (auto& [text, entry] : entries_) gl::DeleteTextures(1, &entry.texture.id);
  for (auto& [size, pair] : fonts_) {
    if (pair.fill) TTF_CloseFont(pair.fill);
    if (pair.outline) TTF_CloseFont(pair.outline);
  }
  TTF_Quit();
}

const TextCache::Fonts* TextCache::fonts(int pixelSize) {
  if (fontPath_.empty()) return nullptr;
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return &it->second;
  Fonts pair{TTF_OpenFont(fontPath_.c_str(), pixelSize), TTF_OpenFont(fontPath_.c_str(), pixelSize)};
  if (!pair.fill || !pair.outline) {
    diagnostic(std::string("cannot open the font: ") + TTF_GetError());
    fontPath_.clear();
    return nullptr;
  }
  TTF_SetFontWrappedAlign(pair.fill, TTF_WRAPPED_ALIGN_CENTER);
  TTF_SetFontWrappedAlign(pair.outline, TTF_WRAPPED_ALIGN_CENTER);
  TTF_SetFontOutline(pair.outline, std::max(2, pixelSize / 12));
  return &fonts_.emplace(pixelSize, pair).first->second;
}

const TextCache::Texture* TextCache::get(const Text& text, int pixelSize, int wrapPixels) {
  if (text.text().empty()) return nullptr;
  auto it = entries_.find(&text);
  // The revision alone is not enough: a label of a new scene may sit where a
  // label of the old one was.
  if (it != entries_.end() && it->second.revision == text.revision() && it->second.text == text.text() &&
      it->second.pixelSize == pixelSize && it->second.wrapPixels == wrapPixels) {
    it->second.used = true;
    return it->second.texture.id ? &it->second.texture : nullptr;
  }
  if (it != entries_.end()) {
    gl::DeleteTextures(1, &it->second.texture.id);
    entries_.erase(it);
  }
  Entry entry{text.revision(), text.text(), pixelSize, wrapPixels, render(text.text(), pixelSize, wrapPixels), true};
  auto& stored = entries_.emplace(&text, std::move(entry)).first->second;
  return stored.texture.id ? &stored.texture : nullptr;
}

TextCache::Texture TextCache::render(const std::string& text, int pixelSize, int wrapPixels) {
  const Fonts* pair = fonts(pixelSize);
  if (!pair) return {};
  ++renders_;
  const SDL_Color white{255, 255, 255, 255}, ink{26, 15, 36, 255};
  // The outlined letters are larger by the outline on every side.
  const int border = TTF_GetFontOutline(pair->outline);
  const auto wrap = Uint32(std::max(wrapPixels, 1));
  SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(pair->outline, text.c_str(), ink, wrap + Uint32(2 * border));
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(pair->fill, text.c_str(), white, wrap);
  Texture texture;
  if (outline && fill) {
    SDL_Rect at{border, border, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, outline, &at);
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(outline, SDL_PIXELFORMAT_RGBA32, 0)) {
      gl::GenTextures(1, &texture.id);
      gl::BindTexture(GL_TEXTURE_2D, texture.id);
      gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
      // Rows of an SDL surface may be padded; upload row by row only if so.
      if (rgba->pitch == rgba->w * 4) {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
      } else {
        std::vector<uint8_t> packed(size_t(rgba->w) * size_t(rgba->h) * 4);
        for (int y = 0; y < rgba->h; ++y)
          std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                      packed.data() + size_t(y) * size_t(rgba->w) * 4);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
      }
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      texture.pixels = {rgba->w, rgba->h};
      SDL_FreeSurface(rgba);
    }
  }
  if (outline) SDL_FreeSurface(outline);
  if (fill) SDL_FreeSurface(fill);
  return texture;
}

void TextCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    gl::DeleteTextures(1, &it->second.texture.id);
    it = entries_.erase(it);
  }
}

} // namespace gg
