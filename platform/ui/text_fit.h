#pragma once
// How a label's text is set in its box: on one line at its own size when it
// fits; else wrapped onto two lines; else shrunk step by step until it fits,
// but never below its smallest size, so a key stays readable at phone size.
// Sizes and boxes are in window pixels: letters are measured as they will be
// drawn.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/layout.h"

namespace gg {

class Object;

// The letters' measures at a letter height in window pixels, outline included.
class TextMeasure {
public:
  virtual ~TextMeasure() = default;
  // Width of one line of text.
  virtual int width(std::string_view line, int pixelSize) = 0;
  // Height of a block of `lines` lines.
  virtual int height(int lines, int pixelSize) = 0;
};

struct FittedText {
  int pixelSize = 0;
  std::vector<std::string> lines;
  glm::ivec2 extent{0}; // of the whole block
  bool fits = false;    // false: even the smallest size spills out of the box
};

// Sets `text` in a box of `box` window pixels, starting at `pixelSize` and
// going no smaller than `minPixelSize`, on at most `maxLines` lines. Words
// are split only after a hyphen, which stays on the first line; a text that
// does not fit at the smallest size is set there anyway, on as many lines as
// it needs, and reported as not fitting.
FittedText fitText(TextMeasure& measure, std::string_view text, int pixelSize, int minPixelSize, glm::ivec2 box,
                   int maxLines = 2);

// The part of a label's rect that its letters may fill: all of it for a bare
// label, inside the edge and its margin on a key or a panel.
ScreenRect textBox(const Object& object, const ScreenRect& rect);

// The letter heights, in window pixels, a label is fitted from and down to.
struct LabelSizes {
  int pixelSize = 0;
  int minPixelSize = 0;
};

// The sizes labels are set at in a layout: each its own, but a label that
// shares its size (TextSettings::sharesSize) is set at the largest size at
// which every label beside it that shares too fits, no larger than the
// smallest of their own sizes and no smaller than the largest of their
// smallest. A family's size is worked out once a frame (endFrame() ends
// one), and again only when a label's text or box or the window's scale
// has changed.
class LabelSizer {
public:
  explicit LabelSizer(TextMeasure& measure) : measure_(measure) {}
  LabelSizes sizesOf(const Object& label, const Layout& layout);
  // Forgets the families not asked for since the last call, so the labels
  // of a scene that was left go with it.
  void endFrame();

private:
  struct Family {
    std::string key; // what the shared size was worked out from
    int pixelSize = 0;
    bool used = true;
  };
  TextMeasure& measure_;
  std::map<const Object*, Family> families_; // by their parent
};

} // namespace gg
