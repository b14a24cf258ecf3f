#pragma once
// The game's lettering, Comic Neue Bold through SDL2_ttf, opened once per
// letter height: each height has a plain face for the fill and an outlined
// one for the ink around it. It measures text as the labels draw it.
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/text_fit.h"

typedef struct _TTF_Font TTF_Font;

namespace gg {

class FontBook final : public TextMeasure {
public:
  FontBook();
  ~FontBook() override;
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  struct Faces {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;
    int border = 0; // outline width in pixels
  };
  // The faces at a letter height; nullptr without a font (said once).
  const Faces* faces(int pixelSize);
  bool available() const { return !path_.empty(); }

  int width(std::string_view line, int pixelSize) override;
  int height(int lines, int pixelSize) override;

private:
  // Starts the font renderer the first time letters are asked for; false
  // without a font or the renderer (said once).
  bool start();

  std::map<int, Faces> faces_;
  std::string path_;
  bool started_ = false;
};

// Where Comic Neue Bold lives on this system; empty (with one diagnostic)
// when it is not installed.
std::string findComicFont();

} // namespace gg
