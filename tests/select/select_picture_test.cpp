// The character-select screen drawn off screen: each figure shows in its
// own colour on its own stand, and neither the line-up nor the pick show is
// a blank backdrop.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene_table.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "shell/characters/figure.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

// The part of the picture where stand `character` (1..5) shows its figure:
// a fifth of the width, below the title and above the buttons.
std::vector<uint8_t> standColumn(const test::Picture& picture, int character) {
  std::vector<uint8_t> part;
  const int x0 = kPicture.x * (character - 1) / 5, x1 = kPicture.x * character / 5;
  for (int y = kPicture.y * 3 / 10; y < kPicture.y * 3 / 4; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (size_t(y) * size_t(kPicture.x) + size_t(x)) * 4;
      part.insert(part.end(), picture.rgba.begin() + long(i), picture.rgba.begin() + long(i) + 4);
    }
  return part;
}

test::Picture drawn(Window& window, test::Harness& h, const char* name) {
  window.draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
  const auto png = test::picturePath(name);
  EXPECT_TRUE(window.saveScreenshot(png));
  auto picture = test::readStoredPng(png);
  EXPECT_EQ(picture.size, kPicture);
  return picture;
}

TEST(SelectPicture, EveryFigureStandsInItsOwnColourAndThePickShowIsDrawn) {
  const auto window = Window::open({.size = kPicture, .offscreen = true});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  test::Harness h{gameScenes()};
  h.launch(scenes::CharacterSelect);
  h.frames(30);
  const auto lineUp = drawn(*window, h, "gg_select.png");
  ::testing::Test::RecordProperty("drawCalls", window->renderer().stats().drawCalls);
  ::testing::Test::RecordProperty("shapes", window->renderer().stats().shapes);
  ASSERT_FALSE(lineUp.rgba.empty());
  EXPECT_GT(test::distinctColours(lineUp.rgba), 24);
  for (const FigureLook& look : figureLooks()) {
    const auto column = standColumn(lineUp, look.character);
    EXPECT_GT(test::pixelsNear(column, test::litColour(look.top)), 300) << look.name << " is missing from its stand";
  }

  ASSERT_TRUE(h.object("selectJim").get<Button>()->press());
  h.frames(20);
  const auto pick = drawn(*window, h, "gg_select_pick.png");
  EXPECT_GT(test::distinctColours(pick.rgba), 24);
  int changed = 0;
  for (size_t i = 0; i < pick.rgba.size(); i += 4) changed += pick.rgba[i] != lineUp.rgba[i];
  EXPECT_GT(changed, kPicture.x * kPicture.y / 20) << "the pick show drew nothing";
}

} // namespace
} // namespace gg
