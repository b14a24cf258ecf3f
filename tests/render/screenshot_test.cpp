// Renders the real main menu off screen at points of its reveal and checks
// each picture for what should be on it, so a rendering that silently
// breaks fails the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gl/png_writer.h"
#include "platform/render/button_look.h"
#include "platform/render/camera.h"
#include "platform/render/palette.h"
#include "platform/render/shape.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/sdl/window.h"
#include "shell/main_menu_scene.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

using test::distinctColours;
using test::pixelsNear;

class MainMenuPictures : public ::testing::Test {
protected:
  // One window for the whole program: it stays open to the end, so the GL
  // driver is still loaded when the leak checker reads its allocations.
  static void SetUpTestSuite() {
    if (!window_) window_ = Window::open({.size = kPicture, .offscreen = true}).release();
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
    const auto png = test::picturePath(std::string(name) + ".png");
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

TEST_F(MainMenuPictures, AnotherWindowOpenedAndClosedMeanwhileLeavesThePictureWhole) {
  ASSERT_NE(window_, nullptr);
  const int before = distinctColours(pictureAt(1.5, "before_second_window"));
  {
    const auto second = Window::open({.size = {320, 180}, .offscreen = true});
    ASSERT_TRUE(second);
  }
  EXPECT_EQ(distinctColours(pictureAt(1.5, "after_second_window")), before);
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

TEST_F(MainMenuPictures, TheAdvertCardCoversTheMenu) {
  ASSERT_NE(window_, nullptr);
  test::Harness harness(test::Harness::single(buildMainMenu));
  harness.launch();
  harness.frames(600);
  for (const AdvertCard card : {AdvertCard{.rewarded = false, .secondsLeft = 3.2, .closable = false},
                                AdvertCard{.rewarded = true, .secondsLeft = 12.0, .closable = true}}) {
    window_->draw(harness.scene(), &card);
    const auto png = test::picturePath(card.rewarded ? "advert_rewarded.png" : "advert_interstitial.png");
    ASSERT_TRUE(window_->saveScreenshot(png));
    const auto rgba = test::readStoredPng(png).rgba;
    const int total = kPicture.x * kPicture.y;
    EXPECT_GT(pixelsNear(rgba, palette::white, 4), total / 5) << "the card itself";
    EXPECT_GT(pixelsNear(rgba, palette::red, 8), total / 100) << "its title burst";
    // The close control is greyed until it can be used.
    const glm::vec4 key = card.closable ? ButtonLookSettings{}.released : ButtonLookSettings{}.disabled;
    EXPECT_GT(pixelsNear(rgba, key, 6), total / 400);
  }
}

// A scene of one label, drawn again and again.
TEST_F(MainMenuPictures, ALabelIsDrawnIntoItsTextureOnlyWhenItChanges) {
  ASSERT_NE(window_, nullptr);
  test::Harness harness(test::Harness::single([](Scene& scene) {
    Object& label = scene.create("score");
    label.add<UiRect>();
    label.add<Text>(TextSettings{.text = "0"});
  }));
  harness.launch();
  Text& text = *harness.object("score").get<Text>();
  const int before = window_->renderer().textCache().renders();
  for (int i = 0; i < 3; ++i) window_->draw(harness.scene(), nullptr);
  EXPECT_EQ(window_->renderer().textCache().renders(), before + 1);
  text.setText("0");
  window_->draw(harness.scene(), nullptr);
  EXPECT_EQ(window_->renderer().textCache().renders(), before + 1);
  text.setText("10");
  window_->draw(harness.scene(), nullptr);
  window_->draw(harness.scene(), nullptr);
  EXPECT_EQ(window_->renderer().textCache().renders(), before + 2);
}

TEST_F(MainMenuPictures, HundredsOfShapesCostAHandfulOfDrawCalls) {
  ASSERT_NE(window_, nullptr);
  test::Harness harness(test::Harness::single([](Scene& scene) {
    Object& camera = scene.create("camera");
    camera.setPosition({0, 0, -40});
    camera.lookAt({0, 0, 0});
    camera.add<Camera>();
    const Primitive kinds[] = {Primitive::Box, Primitive::Sphere, Primitive::Capsule};
    for (int i = 0; i < 300; ++i) {
      Object& prop = scene.create("prop" + std::to_string(i));
      prop.setPosition({float(i % 20) * 2.0f - 20.0f, float(i / 20) * 2.0f - 15.0f, 0.0f});
      prop.add<Shape>(ShapeSettings{.primitive = kinds[i % 3], .colour = palette::green});
    }
  }));
  harness.launch();
  window_->draw(harness.scene(), nullptr);
  EXPECT_EQ(window_->renderer().stats().shapes, 300);
  // Per primitive: one call for the solids and one for their outlines.
  EXPECT_LE(window_->renderer().stats().drawCalls, 6);
  window_->saveScreenshot(test::picturePath("many_shapes.png"));
}

// A beam of light in front of a ring: the ring still shows through it, and
// a tap area over them draws nothing of its own.
TEST_F(MainMenuPictures, SeeThroughShapesAndTapAreasHideNothing) {
  ASSERT_NE(window_, nullptr);
  test::Harness harness(test::Harness::single([](Scene& scene) {
    Object& camera = scene.create("camera");
    camera.setPosition({0, 0, -10});
    camera.lookAt({0, 0, 0});
    camera.add<Camera>();
    scene.create("ring").add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::green, .size = {4, 4, 4}});
    Object& beam = scene.create("beam");
    beam.setPosition({0, 0, -2});
    beam.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = {1.0f, 1.0f, 0.6f, 0.3f}, .size = {6, 6, 6}});
    Object& tap = scene.create("tap");
    tap.add<UiRect>(UiRectSettings{.size = {1920, 1080}});
    tap.add<Button>();
    tap.add<ButtonLook>(ButtonLookSettings{.visible = false});
  }));
  harness.launch();
  window_->draw(harness.scene(), nullptr);
  glm::ivec2 size;
  const auto rgba = window_->renderer().readPixels(size);
  const int total = kPicture.x * kPicture.y;
  EXPECT_EQ(pixelsNear(rgba, ButtonLookSettings{}.released, 6), 0) << "the tap area drew a key";
  // The ring, tinted by the beam: greener than the sky around it.
  int greenish = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) greenish += rgba[i + 1] > rgba[i + 2] + 60 && rgba[i] < 200;
  EXPECT_GT(greenish, total / 100) << "the beam hid the ring behind it";
}

} // namespace
} // namespace gg
