// Each character figure drawn off screen, standing and in mid-run: its own
// colour is on the picture, the run changes it, and the whole line-up stays
// a handful of draw calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/animator.h"
#include "platform/gl/meshes.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/palette.h"
#include "platform/render/shape.h"
#include "platform/sdl/window.h"
#include "shell/characters/figure.h"
#include "tests/harness.h"
#include "tests/render/drawn_picture.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

// Landscape, as the game is played: an upright window shows only the
// turn-your-phone screen.
constexpr glm::ivec2 kPicture{960, 540};
// A figure in the portrait covers well over this many pixels in its own colour.
constexpr int kFigurePixels = 1000;

int& shownCharacter() {
  static int character = 1;
  return character;
}

// One figure, three quarters on to the camera, as a portrait.
void buildPortrait(Scene& scene) {
  Object& camera = scene.create("camera");
  camera.setPosition({2.2f, 1.6f, 4.4f});
  camera.lookAt({0.0f, 1.1f, 0.0f});
  camera.add<Camera>(CameraSettings{.fieldOfView = 40.0f});
  scene.create("sun").add<Light>(LightSettings{.direction = {-0.5f, -1.0f, -0.6f}});
  addFigure(scene, shownCharacter(), "figure");
}

TEST(FigurePictures, EachFigureShowsItsColourStandingAndRunning) {
  const auto window = Window::open({.size = kPicture, .offscreen = true});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  for (const FigureLook& look : figureLooks()) {
    shownCharacter() = look.character;
    test::Harness h(test::Harness::single(buildPortrait));
    h.launch();
    h.frames(30);
    const std::string name = "figure_" + std::string(look.name);
    const auto idle = test::drawPicture(*window, h, name + "_idle");
    EXPECT_GT(test::pixelsNear(idle.rgba, test::litColour(look.top)), kFigurePixels) << look.name;
    EXPECT_GT(test::distinctColours(idle.rgba), 12) << look.name;

    h.object("figure").get<Animator>()->setBool("Run", true);
    h.frames(40); // past the blend, a quarter of the way into a stride
    const auto run = test::drawPicture(*window, h, name + "_run");
    EXPECT_GT(test::pixelsNear(run.rgba, test::litColour(look.top)), kFigurePixels) << look.name;
    int changed = 0;
    for (size_t i = 0; i < run.rgba.size(); i += 4) changed += run.rgba[i] != idle.rgba[i] || run.rgba[i + 1] != idle.rgba[i + 1];
    EXPECT_GT(changed, kFigurePixels) << look.name << ": the run moves the figure";
  }
}

TEST(FigurePictures, TheFiveFiguresCostAHandfulOfDrawCalls) {
  const auto window = Window::open({.size = kPicture, .offscreen = true});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  test::Harness h(test::Harness::single([](Scene& scene) {
    Object& camera = scene.create("camera");
    camera.setPosition({0.0f, 1.5f, 12.0f});
    camera.lookAt({0.0f, 1.0f, 0.0f});
    camera.add<Camera>();
    for (const FigureLook& look : figureLooks())
      addFigure(scene, look.character, std::string(look.name)).root.setPosition({float(look.character - 3) * 2.0f, 0, 0});
  }));
  h.launch();
  test::drawPicture(*window, h, "figures_line_up");
  std::map<std::string, int> perFigure;
  int shapes = 0, outlined = 0, triangles = 0;
  for (const Component* component : h.scene().components()) {
    const auto* shape = dynamic_cast<const Shape*>(component);
    if (!shape) continue;
    // The outline pass draws an outlined shape's triangles a second time.
    const int count = int(buildMesh(shape->settings.primitive, shape->settings.smooth).indices.size() / 3) *
                      (shape->settings.outline ? 2 : 1);
    ++shapes;
    outlined += shape->settings.outline;
    triangles += count;
    const Object* figure = &component->object();
    while (figure->parent()) figure = figure->parent();
    perFigure[figure->name()] += count;
  }
  for (const auto& [name, count] : perFigure) ::testing::Test::RecordProperty("triangles_" + name, count);
  EXPECT_EQ(window->renderer().stats().shapes, shapes);
  // One call per primitive and cut (small shapes take a coarser one; boxes
  // have only the one) for the solids and one for their ink outlines,
  // however many figures share the stage.
  EXPECT_LE(window->renderer().stats().drawCalls, 2 * (5 * kMeshDetails + 1));
  ::testing::Test::RecordProperty("shapes", shapes);
  ::testing::Test::RecordProperty("outlined", outlined);
  ::testing::Test::RecordProperty("triangles", triangles);
  ::testing::Test::RecordProperty("drawCalls", window->renderer().stats().drawCalls);
}

} // namespace
} // namespace gg
