/*
 * Breaks label text into lines and picks the letter size at which it fits its box, in window
 * pixels. fitText() splits the text once into pieces, then wraps and measures them at smaller and
 * smaller sizes until they fit or the minimum is reached. LabelSizer uses the same fitting to find
 * one size for sibling labels that share theirs, and keeps it between frames until endFrame()
 * finds the family was not asked for.
 */
#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/object.h"
#include "platform/render/panel.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace gg {

namespace {

// A piece of text that is never split: a word, or the part of a word up to
// and including a hyphen, where a line may also break.
struct Piece {
  // A view into the caller's text, which must outlive the piece.
  std::string_view text;
  bool spaceBefore;
};

// "Anti-clockwise spin" gives "Anti-", "clockwise" with no space before it, and "spin" with one.
// Runs of spaces count as one, and those at either end are dropped.
std::vector<Piece> pieces(std::string_view text) {
  std::vector<Piece> out;
  size_t i = 0;
  while (i < text.size()) {
    const bool spaced = i > 0 && text[i] == ' ';
    while (i < text.size() && text[i] == ' ') ++i;
    // The first letter is taken even straight after a hyphen; otherwise the piece would be empty
    // and the outer loop would never move on.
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
    // A piece wider than the box still gets a line of its own, so setAt() has to check the
    // measured width as well as the number of lines.
    lines.emplace_back(piece.text);
  }
  return lines;
}

FittedText setAt(TextMeasure& measure, const std::vector<Piece>& all, int pixelSize, glm::ivec2 box, int maxLines) {
  FittedText fitted{.pixelSize = pixelSize, .lines = wrap(measure, all, pixelSize, box.x)};
  for (const std::string& line : fitted.lines)
    fitted.extent.x = std::max(fitted.extent.x, measure.width(line, pixelSize));
  fitted.extent.y = measure.height(int(fitted.lines.size()), pixelSize);
  fitted.fits = int(fitted.lines.size()) <= maxLines && fitted.extent.x <= box.x && fitted.extent.y <= box.y;
  return fitted;
}

int windowPixels(float reference, float scale) { return std::max(4, int(std::lround(reference * scale))); }

LabelSizes ownSizes(const TextSettings& text, float scale) {
  return {windowPixels(text.size, scale), windowPixels(text.minSize, scale)};
}

glm::ivec2 boxPixels(const ScreenRect& box, float scale) { return glm::max(glm::ivec2(box.size * scale), glm::ivec2(1)); }

} // namespace

FittedText fitText(TextMeasure& measure, std::string_view text, int pixelSize, int minPixelSize, glm::ivec2 box,
                   int maxLines) {
  const auto all = pieces(text);
  if (all.empty()) return {.pixelSize = pixelSize, .lines = {}, .extent = {0, 0}, .fits = true};
  // Keeps the minimum no larger than the starting size, so the loop below is sure to reach it and
  // end.
  minPixelSize = std::clamp(minPixelSize, 1, std::max(pixelSize, 1));
  // Steps of a sixteenth, at least 1 pixel, with the last cut short at the minimum: 48 down to 40
  // tries 48, 45, 43, 41 and 40.
  for (int size = std::max(pixelSize, 1);; size = std::max(minPixelSize, size - std::max(1, size / 16))) {
    FittedText fitted = setAt(measure, all, size, box, maxLines);
    if (fitted.fits || size == minPixelSize) return fitted;
  }
}

ScreenRect textBox(const Object& object, const ScreenRect& rect) {
  // The margin keeps letters off a key's or a panel's inked edge.
  const bool framed = object.get<Button>() || object.get<Panel>();
  const Text* text = object.get<Text>();
  if (!framed || !text) return rect;
  const glm::vec2 margin = text->settings().margin;
  // A 200 x 100 key with the default margin leaves 144 x 72 for letters; a margin larger than the
  // rect still leaves 1 x 1.
  return {rect.min + margin, glm::max(rect.size - 2.0f * margin, glm::vec2(1.0f))};
}

// Once a family is marked used, its size stands until endFrame(), so a label changed after that is
// taken into account in the next frame.
LabelSizes LabelSizer::sizesOf(const Object& label, const Layout& layout) {
  const Text* text = label.get<Text>();
  assert(text && "LabelSizer::sizesOf(): the object has no Text");
  const float scale = layout.scale();
  if (!text->settings().sharesSize || !label.parent()) return ownSizes(text->settings(), scale);
  // Worked out for this frame by the first of the family asked for.
  if (auto known = families_.find(label.parent()); known != families_.end() && known->second.used)
    return {known->second.pixelSize, known->second.pixelSize};

  // The family: the labels beside this one, shown, that share their size.
  struct Member {
    const Text* text;
    glm::ivec2 box;
  };
  std::vector<Member> family;
  std::string key = std::to_string(scale);
  for (const Object* sibling : label.parent()->children()) {
    const Text* other = sibling->get<Text>();
    // A hidden sibling does not hold the others' size down, and one without a UiRect has to be
    // passed over because rectOf() asserts that there is one.
    if (!other || !other->settings().sharesSize || !sibling->activeInScene() || !sibling->get<UiRect>()) continue;
    family.push_back({other, boxPixels(textBox(*sibling, layout.rectOf(*sibling)), scale)});
    const TextSettings& s = other->settings();
    key += "|" + s.text + "@" + std::to_string(s.size) + "," + std::to_string(s.minSize) + "," +
           std::to_string(family.back().box.x) + "x" + std::to_string(family.back().box.y);
  }
  Family& known = families_[label.parent()];
  if (known.key != key) {
    int most = std::numeric_limits<int>::max(), least = 1;
    for (const Member& m : family) {
      const LabelSizes own = ownSizes(m.text->settings(), scale);
      most = std::min(most, own.pixelSize);
      least = std::max(least, own.minPixelSize);
    }
    // Own sizes of 60 and 48 with minimums of 40 and 50 give most 48 and least 50; least drops to
    // 48, so the smallest own size wins.
    least = std::min(least, most);
    // The largest size at which every one fits, stepping down as fitText does.
    int size = most;
    // Passing the same size as start and minimum makes fitText() try that size alone rather than
    // shrink each label separately.
    const auto allFit = [&](int at) {
      return std::all_of(family.begin(), family.end(), [&](const Member& m) {
        return m.text->text().empty() ||
               fitText(measure_, m.text->text(), at, at, m.box, m.text->settings().maxLines).fits;
      });
    };
    while (size > least && !allFit(size)) size = std::max(least, size - std::max(1, size / 16));
    known = {key, size};
  }
  known.used = true;
  // Both sizes are equal, so fitting a label between them cannot shrink it away from its family.
  return {known.pixelSize, known.pixelSize};
}

// Families are dropped before the marks are cleared; the other way round, every one would go.
// Those that stay keep their key and size, so an unchanged family is not measured again.
void LabelSizer::endFrame() {
  std::erase_if(families_, [](const auto& family) { return !family.second.used; });
  for (auto& [parent, family] : families_) family.used = false;
}

} // namespace gg
