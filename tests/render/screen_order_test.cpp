// The screen's shapes are drawn in build order, the later over the earlier,
// though the opaque middles of boxes are drawn first to spare the pixels
// they hide.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/gl/renderer.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/shape.h"
#include "platform/sdl/window.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "tests/harness.h"

namespace gg {
namespace {

constexpr glm::ivec2 kSize{960, 540}; // half the reference screen

Object& panel(Scene& scene, const char* name, UiRectSettings rect, glm::vec4 fill) {
  Object& object = scene.create(name);
  object.add<UiRect>(rect);
  object.add<Panel>(PanelSettings{.fill = fill, .shadow = {0.0f, 0.0f}});
  return object;
}

// A yellow panel; on it a pink disc and an orange panel; over the orange
// one's right half a white panel; last a half-clear blue veil on the left.
void buildStack(Scene& scene) {
  panel(scene, "under", {.size = {1600, 900}}, palette::yellow);
  Object& disc = scene.create("disc");
  disc.add<UiRect>(UiRectSettings{.offset = {-200, -250}, .size = {300, 300}});
  disc.add<Image>(ImageSettings{.parts = {{.shape = ImageShape::Disc, .fill = palette::pink}}});
  panel(scene, "key", {.offset = {0, 200}, .size = {600, 300}}, palette::orange);
  panel(scene, "cover", {.offset = {300, 200}, .size = {400, 400}}, palette::white);
  panel(scene, "veil", {.offset = {-600, 0}, .size = {300, 900}}, {palette::blue.r, palette::blue.g, palette::blue.b, 0.5f});
}

glm::ivec3 at(const std::vector<uint8_t>& rgba, glm::vec2 reference) {
  const glm::ivec2 p = glm::ivec2(reference * 0.5f);
  const size_t i = (size_t(p.y) * size_t(kSize.x) + size_t(p.x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

glm::ivec3 bytes(glm::vec4 colour) { return glm::ivec3(glm::vec3(colour) * 255.0f + 0.5f); }

// The scene `build` makes, drawn at kSize: RGBA rows from the top, or none
// without an offscreen GL context.
std::vector<uint8_t> picture(void (*build)(Scene&)) {
  auto window = Window::open({.size = kSize, .offscreen = true});
  if (!window) return {};
  test::Harness harness(test::Harness::single(build));
  harness.launch();
  window->draw(harness.scene(), nullptr);
  glm::ivec2 size{0};
  return window->renderer().readPixels(size);
}

bool near(glm::ivec3 got, glm::ivec3 want) { return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(2))); }

TEST(ScreenOrder, LaterShapesCoverEarlierOnesAndShowThroughNothingOpaque) {
  const auto rgba = picture(buildStack);
  ASSERT_EQ(rgba.size(), size_t(kSize.x) * size_t(kSize.y) * 4) << "the offscreen driver gave no GL context";
  const glm::vec2 centre{960, 540};
  EXPECT_TRUE(near(at(rgba, centre + glm::vec2(0, -300)), bytes(palette::yellow))) << "the panel underneath";
  EXPECT_TRUE(near(at(rgba, centre + glm::vec2(-200, -250)), bytes(palette::pink))) << "the disc on it";
  EXPECT_TRUE(near(at(rgba, centre + glm::vec2(-200, 200)), bytes(palette::orange))) << "the key on it";
  EXPECT_TRUE(near(at(rgba, centre + glm::vec2(250, 200)), bytes(palette::white))) << "the cover over the key";
  // The veil blends over the yellow panel, half and half, with no shadow
  // of its own under it.
  const glm::ivec3 veiled = at(rgba, centre + glm::vec2(-650, 300));
  const glm::ivec3 half = (bytes(palette::yellow) + bytes(palette::blue)) / 2;
  EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(veiled - half), glm::ivec3(3))))
      << veiled.r << " " << veiled.g << " " << veiled.b;
}

// A yellow panel with a label on it, across the middle, and an orange lid
// over the label; a white panel off to the side after that.
void buildLid(Scene& scene) {
  panel(scene, "under", {.size = {1600, 900}}, palette::yellow);
  Object& label = scene.create("label");
  label.add<UiRect>(UiRectSettings{.size = {1200, 300}});
  label.add<Text>(TextSettings{.text = "MMMMMM", .size = 240.0f, .minSize = 200.0f});
  panel(scene, "lid", {.size = {1000, 200}}, palette::orange);
  panel(scene, "aside", {.offset = {-700, -350}, .size = {100, 100}}, palette::white);
}

TEST(ScreenOrder, AShapeOverALabelCoversItThoughShapesBeforeTheLabelDrawTogether) {
  const auto rgba = picture(buildLid);
  ASSERT_EQ(rgba.size(), size_t(kSize.x) * size_t(kSize.y) * 4) << "the offscreen driver gave no GL context";
  int letters = 0; // of the label, over the lid
  for (float x = 560.0f; x <= 1360.0f; x += 20.0f)
    for (float y = 480.0f; y <= 600.0f; y += 20.0f) letters += !near(at(rgba, {x, y}), bytes(palette::orange));
  EXPECT_EQ(letters, 0) << "points of the lid where the label shows";
  EXPECT_TRUE(near(at(rgba, {260, 190}), bytes(palette::white))) << "the panel aside";
}

// A camera with a red wall just past its near plane, filling the view; over
// it a white panel and, on the panel's edge, a half-clear blue veil.
void buildOverWall(Scene& scene) {
  Object& eye = scene.create("eye");
  eye.add<Camera>(CameraSettings{.nearPlane = 0.1f});
  Object& wall = scene.create("wall");
  wall.setPosition({0.0f, 0.0f, 0.1001f});
  wall.add<Shape>(ShapeSettings{.colour = palette::red, .size = {10.0f, 10.0f, 0.0001f}, .outline = false});
  panel(scene, "card", {.offset = {-300, 0}, .size = {600, 600}}, palette::white);
  panel(scene, "veil", {.offset = {0, 0}, .size = {200, 900}}, {palette::blue.r, palette::blue.g, palette::blue.b, 0.5f});
}

TEST(ScreenOrder, TheScreenLiesOverTheWholeViewEvenASolidAtTheEye) {
  const auto rgba = picture(buildOverWall);
  ASSERT_EQ(rgba.size(), size_t(kSize.x) * size_t(kSize.y) * 4) << "the offscreen driver gave no GL context";
  const glm::ivec3 wall = at(rgba, {1700, 540});
  EXPECT_GT(wall.r, 2 * wall.g) << "the wall shows where the screen has nothing";
  EXPECT_TRUE(near(at(rgba, {660, 540}), bytes(palette::white))) << "the panel's middle";
  EXPECT_TRUE(near(at(rgba, {385, 540}), bytes(palette::white))) << "the panel near its edge";
  const glm::ivec3 veiled = at(rgba, {1000, 200});
  EXPECT_GT(veiled.b, veiled.g) << "the veil over the wall";
  EXPECT_GT(veiled.r, veiled.g) << "the wall under the veil";
}

// A disc and a starburst with the same spikes and valleys asked for, side
// by side: the disc takes no notice of them and is round to its rim, where
// the starburst shows the panel under it between its spikes.
void buildRounds(Scene& scene) {
  panel(scene, "under", {.size = {1600, 900}}, palette::yellow);
  for (const auto& [name, shape, x] : {std::tuple{"disc", ImageShape::Disc, -300.0f},
                                       std::tuple{"burst", ImageShape::Starburst, 300.0f}}) {
    Object& round = scene.create(name);
    round.add<UiRect>(UiRectSettings{.offset = {x, 0}, .size = {400, 400}});
    round.add<Image>(ImageSettings{
        .parts = {{.shape = shape, .fill = palette::pink, .outlineWidth = 0.0f, .points = 4, .innerRatio = 0.4f}}});
  }
}

TEST(ScreenOrder, ADiscIsRoundWhateverSpikesItsSettingsHold) {
  const auto rgba = picture(buildRounds);
  ASSERT_EQ(rgba.size(), size_t(kSize.x) * size_t(kSize.y) * 4) << "the offscreen driver gave no GL context";
  // Most of the way out from the centre: down a valley (the four spikes
  // stand 90 degrees apart, the first at 67.5), and along a spike.
  const auto out = [](float degrees) { return 170.0f * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))); };
  const glm::vec2 disc{660, 540}, burst{1260, 540};
  EXPECT_TRUE(near(at(rgba, disc + out(22.5f)), bytes(palette::pink))) << "the disc's rim";
  EXPECT_TRUE(near(at(rgba, burst + out(22.5f)), bytes(palette::yellow))) << "between the starburst's spikes";
  EXPECT_TRUE(near(at(rgba, burst + out(67.5f)), bytes(palette::pink))) << "along a spike";
}

} // namespace
} // namespace gg
