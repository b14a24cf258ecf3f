#pragma once
// Text labels as textures: each label is set to fit its box (text_fit.h)
// and drawn with SDL2_ttf, and kept as a texture until its text, size or box
// changes. A texture holds the fill's coverage in red and the whole label's
// in alpha, so the renderer paints fill and outline in the label's colours.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/font_book.h"
#include "platform/gl/gl_api.h"
#include "platform/ui/text_fit.h"

namespace gg {

class Text;

class TextCache {
public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Texture {
    GLuint id = 0;
    glm::ivec2 pixels{0};
  };

  // The texture of `text` set in a box of `box` window pixels, from a letter
  // height of `pixelSize` down to `minPixelSize`. nullptr for an empty label
  // or without a font.
  const Texture* get(const Text& text, int pixelSize, int minPixelSize, glm::ivec2 box);
  // Frees the textures of labels not asked for since the last call, so the
  // labels of a scene that was left go with it.
  void endFrame();

  // How many times a label has been drawn into a texture.
  int renders() const { return renders_; }
  // The sizes labels are set at, measured with this cache's letters.
  LabelSizer& sizer() { return sizer_; }

private:
  struct Entry {
    unsigned revision;
    std::string text;
    int pixelSize, minPixelSize;
    glm::ivec2 box;
    Texture texture;
    bool used;
  };
  Texture render(const FittedText& fitted);

  std::map<const Text*, Entry> entries_;
  FontBook fonts_;
  LabelSizer sizer_{fonts_};
  int renders_ = 0;
};

} // namespace gg
