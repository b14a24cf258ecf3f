// The soundboard drawn off screen: a page of keys, one of them spent, so a
// board that silently stops drawing, or stops greying its spent keys, fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene_table.h"
#include "platform/render/palette.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

using test::pixelsNear;

TEST(SoundboardPicture, APageShowsItsKeysAndGreysTheSpentOne) {
  const auto window = Window::open({.size = kPicture, .offscreen = true});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  ASSERT_TRUE(h.object("page1/sound3").get<Button>()->press());
  h.frames(1);
  window->draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
  const auto png = test::picturePath("gg_soundboard.png");
  ASSERT_TRUE(window->saveScreenshot(png));
  const auto picture = test::readStoredPng(png);
  ASSERT_EQ(picture.size, kPicture);

  // At half size a key is about 130 x 120 pixels: the spent one is grey,
  // the nine others orange.
  constexpr int kKeyPixels = 100 * 100;
  EXPECT_GT(pixelsNear(picture.rgba, palette::grey), kKeyPixels);
  EXPECT_LT(pixelsNear(picture.rgba, palette::grey), 2 * kKeyPixels);
  EXPECT_GT(pixelsNear(picture.rgba, palette::orange), 9 * kKeyPixels);
  EXPECT_GT(pixelsNear(picture.rgba, palette::white), 100 * 100) << "page 1's panel is missing";
}

} // namespace
} // namespace gg
