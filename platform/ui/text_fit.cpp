#include "platform/ui/text_fit.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/render/panel.h"
#include "platform/ui/button.h"

namespace gg {

namespace {

// A piece of text that is never split: a word, or the part of a word up to
// and including a hyphen, where a line may also break.
struct Piece {
  std::string_view text;
  bool spaceBefore;
};

std::vector<Piece> pieces(std::string_view text) {
  std::vector<Piece> out;
  size_t i = 0;
  while (i < text.size()) {
    const bool spaced = i > 0 && text[i] == ' ';
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && (i == start || text[i - 1] != '-')) ++i;
    if (i > start) out.push_back({text.substr(start, i - start), spaced});
  }
  return out;
}

// Greedy line breaking at `width`: as many pieces on a line as it holds.
std::vector<std::string> wrap(TextMeasure& measure, const std::vector<Piece>& all, int pixelSize, int width) {
  std::vector<std::string> lines;
  for (const Piece& piece : all) {
    if (!lines.empty()) {
      std::string longer = lines.back() + (piece.spaceBefore ? " " : "") + std::string(piece.text);
      if (measure.width(longer, pixelSize) <= width) {
        lines.back() = std::move(longer);
        continue;
      }
    }
    lines.emplace_back(piece.text);
  }
  return lines;
}

FittedText setAt(TextMeasure& measure, const std::vector<Piece>& all, int pixelSize, glm::ivec2 box) {
  FittedText fitted{.pixelSize = pixelSize, .lines = wrap(measure, all, pixelSize, box.x)};
  for (const std::string& line : fitted.lines)
    fitted.extent.x = std::max(fitted.extent.x, measure.width(line, pixelSize));
  fitted.extent.y = measure.height(int(fitted.lines.size()), pixelSize);
  fitted.fits = int(fitted.lines.size()) <= kMaxLabelLines && fitted.extent.x <= box.x && fitted.extent.y <= box.y;
  return fitted;
}

} // namespace

FittedText fitText(TextMeasure& measure, std::string_view text, int pixelSize, int minPixelSize, glm::ivec2 box) {
  const auto all = pieces(text);
  if (all.empty()) return {.pixelSize = pixelSize, .lines = {}, .extent = {0, 0}, .fits = true};
  minPixelSize = std::clamp(minPixelSize, 1, std::max(pixelSize, 1));
  for (int size = std::max(pixelSize, 1);; size = std::max(minPixelSize, size - std::max(1, size / 16))) {
    FittedText fitted = setAt(measure, all, size, box);
    if (fitted.fits || size == minPixelSize) return fitted;
  }
}

ScreenRect textBox(const Object& object, const ScreenRect& rect) {
  // The margin keeps letters off a key's or a panel's inked edge.
  const bool framed = object.get<Button>() || object.get<Panel>();
  if (!framed) return rect;
  const glm::vec2 margin{28.0f, 14.0f};
  return {rect.min + margin, glm::max(rect.size - 2.0f * margin, glm::vec2(1.0f))};
}

} // namespace gg
