#include "platform/gl/font_book.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/diagnostics.h"
#include "platform/gl/font_library.h"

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

FontBook::FontBook() : path_(findComicFont()) {}

FontBook::~FontBook() {
  for (auto& [size, faces] : faces_) {
    if (faces.fill) ttf::CloseFont(faces.fill);
    if (faces.outline) ttf::CloseFont(faces.outline);
  }
  if (started_) ttf::Quit();
}

bool FontBook::start() {
  if (started_ || path_.empty()) return started_;
  if (!ttf::load()) {
    path_.clear(); // it has said why
    return false;
  }
  // SDL2_ttf counts its starts, so each book starts and ends it once.
  started_ = ttf::Init() == 0;
  if (!started_) {
    diagnostic(std::string("cannot start the font renderer: ") + TTF_GetError());
    path_.clear();
  }
  return started_;
}

const FontBook::Faces* FontBook::faces(int pixelSize) {
  if (!start()) return nullptr;
  if (auto it = faces_.find(pixelSize); it != faces_.end()) return &it->second;
  Faces faces{ttf::OpenFont(path_.c_str(), pixelSize), ttf::OpenFont(path_.c_str(), pixelSize)};
  if (!faces.fill || !faces.outline) {
    diagnostic(std::string("cannot open the font: ") + TTF_GetError());
    if (faces.fill) ttf::CloseFont(faces.fill);
    if (faces.outline) ttf::CloseFont(faces.outline);
    path_.clear();
    return nullptr;
  }
  // A line of ink about a fourteenth of the letter height: bold enough to
  // hold the letters on any colour, thin enough to leave their holes open.
  faces.border = std::max(1, pixelSize / 14);
  ttf::SetFontOutline(faces.outline, faces.border);
  return &faces_.emplace(pixelSize, faces).first->second;
}

int FontBook::width(std::string_view line, int pixelSize) {
  const Faces* f = faces(pixelSize);
  if (!f) return 0;
  int w = 0, h = 0;
  const std::string text(line);
  ttf::SizeUTF8(f->fill, text.c_str(), &w, &h);
  return w + 2 * f->border;
}

int FontBook::height(int lines, int pixelSize) {
  const Faces* f = faces(pixelSize);
  if (!f || lines <= 0) return 0;
  return (lines - 1) * ttf::FontLineSkip(f->fill) + ttf::FontHeight(f->fill) + 2 * f->border;
}

} // namespace gg
