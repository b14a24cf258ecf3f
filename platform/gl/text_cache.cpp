/*
 * Turns labels into GL textures and keeps one per label object. A request whose text, sizes and
 * box still match its entry gets the kept texture; otherwise the old texture is deleted, the text
 * is fitted to the box, drawn line by line on an SDL surface and uploaded. Each request marks its
 * entry as used, and the end of the frame drops the entries left unmarked, so a label must be
 * asked for every frame to stay. All of this, destruction included, needs the GL context to be
 * current.
 */
#include "platform/gl/text_cache.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "platform/gl/font_library.h"
#include "platform/ui/text.h"

namespace gg {

TextCache::~TextCache() {
  for (auto& [text, entry] : entries_) gl::DeleteTextures(1, &entry.texture.id);
}

// The pointer points into a map node, so other labels coming or going leave it valid; it ends when
// this label's entry is replaced or dropped.
const TextCache::Texture* TextCache::get(const Text& text, int pixelSize, int minPixelSize, glm::ivec2 box) {
  if (text.text().empty()) return nullptr;
  auto it = entries_.find(&text);
  // The revision alone is not enough: a label of a new scene may sit where a
  // label of the old one was.
  if (it != entries_.end() && it->second.revision == text.revision() && it->second.text == text.text() &&
      it->second.pixelSize == pixelSize && it->second.minPixelSize == minPixelSize && it->second.box == box) {
    it->second.used = true;
    return it->second.texture.id ? &it->second.texture : nullptr;
  }
  if (it != entries_.end()) {
    gl::DeleteTextures(1, &it->second.texture.id);
    entries_.erase(it);
  }
  Texture texture;
  if (fonts_.available()) texture = render(fitText(fonts_, text.text(), pixelSize, minPixelSize, box, text.settings().maxLines));
  // An empty texture is stored too: a label that could not be drawn has id 0 and answers nullptr
  // from its entry, without a new attempt each frame.
  Entry entry{text.revision(), text.text(), pixelSize, minPixelSize, box, texture, true};
  auto& stored = entries_.emplace(&text, std::move(entry)).first->second;
  return stored.texture.id ? &stored.texture : nullptr;
}

TextCache::Texture TextCache::render(const FittedText& fitted) {
  const FontBook::Faces* faces = fonts_.faces(fitted.pixelSize);
  if (!faces || fitted.extent.x <= 0 || fitted.extent.y <= 0) return {};
  ++renders_;
  // Ink in black under letters in white: red then tells the fill from the
  // outline, alpha tells the label from the background.
  const SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
  const int skip = ttf::FontLineSkip(faces->fill);
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, fitted.extent.x, fitted.extent.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!block) return {};
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
  // Each line centred on its own: outline first, its fill inside the border.
  for (size_t i = 0; i < fitted.lines.size(); ++i) {
    const int top = int(i) * skip;
    const char* line = fitted.lines[i].c_str();
    SDL_Surface* outline = ttf::RenderUTF8_Blended(faces->outline, line, black);
    SDL_Surface* fill = ttf::RenderUTF8_Blended(faces->fill, line, white);
    if (outline) {
      SDL_Rect at{(fitted.extent.x - outline->w) / 2, top, outline->w, outline->h};
      SDL_SetSurfaceBlendMode(outline, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(outline, nullptr, block, &at);
    }
    if (fill) {
      // Both are centred by their own width: in a block 100 wide, an outline of 60 starts at 20
      // and a fill of 56 at 22, leaving 2 on either side.
      SDL_Rect at{(fitted.extent.x - fill->w) / 2, top + faces->border, fill->w, fill->h};
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(fill, nullptr, block, &at);
    }
    if (outline) SDL_FreeSurface(outline);
    if (fill) SDL_FreeSurface(fill);
  }
  Texture texture;
  gl::GenTextures(1, &texture.id);
  gl::BindTexture(GL_TEXTURE_2D, texture.id);
  // Rows of four-byte pixels are multiples of 4 at any width, so GL expects no padding between
  // them.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows of an SDL surface may be padded; upload row by row only if so.
  if (block->pitch == block->w * 4) {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, block->w, block->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, block->pixels);
  } else {
    std::vector<uint8_t> packed(size_t(block->w) * size_t(block->h) * 4);
    for (int y = 0; y < block->h; ++y)
      std::copy_n(static_cast<const uint8_t*>(block->pixels) + y * block->pitch, block->w * 4,
                  packed.data() + size_t(y) * size_t(block->w) * 4);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, block->w, block->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
  }
  // Only level 0 is uploaded, and GL's default minifying filter would need mipmaps.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  texture.pixels = {block->w, block->h};
  SDL_FreeSurface(block);
  return texture;
}

void TextCache::endFrame() {
  sizer_.endFrame();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.used) {
      // Cleared for the next frame, in which get() has to set it again.
      it->second.used = false;
      ++it;
      continue;
    }
    gl::DeleteTextures(1, &it->second.texture.id);
    it = entries_.erase(it);
  }
}

} // namespace gg
