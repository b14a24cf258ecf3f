#pragma once
// Text labels as textures: each label is drawn with SDL2_ttf in Comic Neue
// (white letters in an ink outline, tinted when drawn) and kept as a texture
// until its text, size or wrap width changes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/gl_api.h"

typedef struct _TTF_Font TTF_Font;

namespace gg {

class Text;

class TextCache {
public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Texture {
    GLuint id = 0;
    glm::ivec2 pixels{0};
  };

  // The texture of `text` at a letter height of `pixelSize` window pixels,
  // wrapped at `wrapPixels`. nullptr for an empty label or without a font.
  const Texture* get(const Text& text, int pixelSize, int wrapPixels);
  // Frees the textures of labels not asked for since the last call, so the
  // labels of a scene that was left go with it.
  void endFrame();

  // How many times a label has been drawn into a texture.
  int renders() const { return renders_; }

private:
  struct Entry {
    unsigned revision;
    std::string text;
    int pixelSize, wrapPixels;
    Texture texture;
    bool used;
  };
  struct Fonts {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;
  };
  const Fonts* fonts(int pixelSize);
  Texture render(const std::string& text, int pixelSize, int wrapPixels);

  std::map<const Text*, Entry> entries_;
  std::map<int, Fonts> fonts_;
  std::string fontPath_;
  int renders_ = 0;
};

// Where Comic Neue Bold lives on this system; empty (with one diagnostic)
// when it is not installed.
std::string findComicFont();

} // namespace gg
