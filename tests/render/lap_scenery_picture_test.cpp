// The planet at lap 5, turned to where the ninjas and the medic stand: the
// scenery of laps 1 to 5 is on the picture, in its own colours.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/sdl/window.h"
#include "select/character_selection.h"
#include "shell/run_statics.h"
#include "shell/scene_index.h"
#include "shell/scene_table.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

TEST(LapSceneryPictures, LapFiveShowsItsScenery) {
  const auto window = Window::open({.size = kPicture, .offscreen = true, .samples = 0});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  resetRunStatics();
  CharacterSelection::CharacterType = 1;
  test::Harness h(gameScenes());
  h.launch(scenes::Race);
  h.frames(1);
  for (int lap = 0; lap < 5; ++lap) {
    h.scene().triggerEnter(h.object("lapLine"), h.object("character"));
    h.scene().triggerExit(h.object("lapLine"), h.object("character"));
  }
  h.frames(1);
  // The planet turned by 44 units of its path: the town's far end is coming
  // over the horizon.
  h.object("world").setLocalRotation(glm::angleAxis(4.4f, glm::vec3(1, 0, 0)));
  const auto draw = [&](const char* name) {
    window->draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
    const auto png = test::picturePath(name);
    EXPECT_TRUE(window->saveScreenshot(png));
    return test::readStoredPng(png);
  };
  const auto lapFive = draw("lap_five.png");
  Object& scenery = h.object("lapScenery");
  scenery.setActive(false);
  const auto bare = draw("lap_five_bare.png");
  scenery.setActive(true);

  const int total = kPicture.x * kPicture.y;
  EXPECT_GT(test::differingPixels(lapFive.rgba, bare.rgba), total / 25) << "the scenery covers a good part of the view";
  // The black ninja's cloth (and the assassin's): a colour the bare planet
  // does not show.
  const glm::vec4 ninja = test::litColour({0.22f, 0.22f, 0.26f, 1.0f});
  EXPECT_GT(test::pixelsNear(lapFive.rgba, ninja, 16), total / 2000);
  EXPECT_LT(test::pixelsNear(bare.rgba, ninja, 16), total / 10000);
  resetRunStatics();
}

} // namespace
} // namespace gg
