// Renders the real main menu off screen at points of its reveal and checks
// each picture for what should be on it, so a rendering that silently
// breaks fails the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gl/png_writer.h"
#include "platform/render/palette.h"
#include "platform/sdl/window.h"
#include "shell/main_menu_scene.h"
#include "tests/harness.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

// How many pixels lie within a small distance of `colour`.
int pixelsNear(const std::vector<uint8_t>& rgba, glm::vec4 colour, int tolerance = 12) {
  int count = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (std::abs(rgba[i] - int(colour.r * 255.0f + 0.5f)) <= tolerance &&
        std::abs(rgba[i + 1] - int(colour.g * 255.0f + 0.5f)) <= tolerance &&
        std::abs(rgba[i + 2] - int(colour.b * 255.0f + 0.5f)) <= tolerance)
      ++count;
  }
  return count;
}

// How many distinct colours (to 4 bits a channel) the picture has.
int distinctColours(const std::vector<uint8_t>& rgba) {
  std::vector<bool> seen(4096);
  int count = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4;
    if (!seen[size_t(key)]) ++count;
    seen[size_t(key)] = true;
  }
  return count;
}

class MainMenuPictures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    window_ = Window::open({.size = kPicture, .offscreen = true}).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  // Runs the menu from its start to `seconds` and returns the picture as
  // read back from the PNG written of it.
  std::vector<uint8_t> pictureAt(double seconds, const char* name) {
    test::Harness harness(test::Harness::single(buildMainMenu));
    harness.launch();
    harness.engine.setInputSource(window_);
    const int frames = int(seconds * 60.0 + 0.5);
    harness.frames(frames);
    window_->draw(harness.scene(), nullptr);
    const auto dir = std::filesystem::path(testing::TempDir()) / "gg_render";
    std::filesystem::create_directories(dir);
    const auto png = dir / (std::string(name) + ".png");
    EXPECT_TRUE(window_->saveScreenshot(png));
    harness.engine.setInputSource(nullptr);
    const auto picture = test::readStoredPng(png);
    EXPECT_EQ(picture.size, kPicture);
    return picture.rgba;
  }
  static Window* window_;
};

Window* MainMenuPictures::window_ = nullptr;

TEST_F(MainMenuPictures, EveryMomentOfTheRevealDrawsAPicture) {
  ASSERT_NE(window_, nullptr) << "the offscreen driver gave no GL context";
  for (double seconds : {0.5, 1.5, 4.5, 10.5}) {
    const auto rgba = pictureAt(seconds, ("menu_" + std::to_string(int(seconds * 10))).c_str());
    ASSERT_FALSE(rgba.empty());
    // Not blank: a backdrop of one colour has very few.
    EXPECT_GT(distinctColours(rgba), 12) << "at " << seconds << " s";
  }
}

TEST_F(MainMenuPictures, TheLogoShowsAtOneAndAHalfSecondsAndHasGoneAtFourAndAHalf) {
  ASSERT_NE(window_, nullptr);
  const int total = kPicture.x * kPicture.y;
  const auto shown = pictureAt(1.5, "logo_shown");
  EXPECT_GT(pixelsNear(shown, palette::logoLime), total / 200);
  EXPECT_GT(pixelsNear(shown, palette::logoMagenta), total / 200);
  const auto gone = pictureAt(4.5, "logo_gone");
  EXPECT_EQ(pixelsNear(gone, palette::logoLime), 0);
  EXPECT_EQ(pixelsNear(gone, palette::logoMagenta), 0);
}

} // namespace
} // namespace gg
