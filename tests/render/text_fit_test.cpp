// Setting a label's text in its box: one line, then two, then smaller, never
// below the smallest size.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text_fit.h"

namespace gg {
namespace {

// Every letter as wide as half the letter height; lines as tall as it.
struct EvenLetters final : TextMeasure {
  // Multiplies before halving, so the division rounds down once for the whole line: nine letters
  // at 13 pixels are 117 / 2 = 58 wide.
  int width(std::string_view line, int pixelSize) override { return int(line.size()) * pixelSize / 2; }
  int height(int lines, int pixelSize) override { return lines * pixelSize; }
};

struct FitCase {
  const char* name;
  const char* text;
  int size, minSize;
  glm::ivec2 box;
  int expectedSize;
  std::vector<std::string> expectedLines;
  bool fits;
};

// The box widths sit close to a limit: at 90 wide, the ten letters of "Down Under" take 95 at size
// 19 but exactly 90 at 18. At 16, "Marching" is 64 wide in a box of 60, so no wrapping can make it
// fit.
const FitCase kCases[] = {
    {"OneLineAtItsOwnSize", "Tiny Toot", 20, 10, {200, 40}, 20, {"Tiny Toot"}, true},
    {"WrapsBeforeShrinking", "Thunder Down Under", 20, 10, {110, 50}, 20, {"Thunder", "Down Under"}, true},
    {"ShrinksWhenTwoLinesDoNotFit", "Thunder Down Under", 20, 10, {90, 40}, 18, {"Thunder", "Down Under"}, true},
    {"ShrinksALongWordToFitTheWidth", "Sandpaper", 20, 10, {60, 40}, 13, {"Sandpaper"}, true},
    {"StopsAtTheSmallestSizeAndSaysSo", "Marching Band Of The Valley", 20, 16, {60, 30}, 16,
     {"Marching", "Band Of", "The", "Valley"}, false},
    {"BreaksAfterAHyphen", "The Never-Ending Story", 20, 10, {130, 40}, 20, {"The Never-", "Ending Story"}, true},
    {"AnEmptyTextFitsAnywhere", "", 20, 10, {1, 1}, 20, {}, true},
};

class TextFit : public testing::TestWithParam<FitCase> {};

TEST_P(TextFit, SetsTheTextAsLargeAsItFits) {
  const FitCase& c = GetParam();
  EvenLetters measure;
  const FittedText fitted = fitText(measure, c.text, c.size, c.minSize, c.box);
  EXPECT_EQ(fitted.pixelSize, c.expectedSize);
  EXPECT_EQ(fitted.lines, c.expectedLines);
  EXPECT_EQ(fitted.fits, c.fits);
  // Text that does not fit may break the bounds below: the smallest-size case expects four lines,
  // 64 high in a box of 30.
  if (!c.fits) return;
  EXPECT_LE(fitted.extent.x, c.box.x);
  EXPECT_LE(fitted.extent.y, c.box.y);
  EXPECT_LE(int(fitted.lines.size()), 2);
}

// Each case's name becomes part of its test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextFit, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FitCase>& test) { return std::string(test.param.name); });

} // namespace
} // namespace gg
