// The race drawn off screen at GO and in mid-run: the planet, the runner, the
// GO sign and the fart button are on the picture, and in mid-run the planet
// has turned under the runner and the fart cloud shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/palette.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "race/character_choice.h"
#include "select/character_selection.h"
#include "shell/characters/figure.h"
#include "shell/run_statics.h"
#include "shell/scene_index.h"
#include "shell/scene_table.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

test::Picture draw(Window& window, test::Harness& h, const std::string& name) {
  window.draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
  const auto png = test::picturePath(name + ".png");
  EXPECT_TRUE(window.saveScreenshot(png));
  return test::readStoredPng(png);
}

TEST(RacePictures, GoAndMidRunShowThePlanetTheRunnerAndTheButton) {
  const auto window = Window::open({.size = kPicture, .offscreen = true, .samples = 0});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  resetRunStatics();
  CharacterSelection::CharacterType = 1;
  test::Harness h(gameScenes());
  h.launch(scenes::Race);
  const int total = kPicture.x * kPicture.y;
  const FigureLook& jim = figureLook(1);

  h.frames(int(12.6 * 60)); // just past GO
  const auto go = draw(*window, h, "race_go");
  EXPECT_GT(test::pixelsNear(go.rgba, palette::night), total / 20) << "the night sky";
  EXPECT_GT(test::pixelsNear(go.rgba, test::litColour(jim.top), 20), total / 400) << "Jim";
  EXPECT_GT(test::pixelsNear(go.rgba, palette::green), total / 50) << "the GO sign and the fart button";
  EXPECT_GT(test::distinctColours(go.rgba), 40);

  h.frames(60 * 30);
  auto& choice = *h.scene().findComponent<CharacterChoice>();
  choice.characterAction->get<Button>()->press();
  h.frames(12);
  const auto run = draw(*window, h, "race_mid_run");
  EXPECT_GT(test::pixelsNear(run.rgba, test::litColour(jim.top), 20), total / 400) << "Jim";
  EXPECT_GT(test::differingPixels(go.rgba, run.rgba), total / 10) << "the GO sign has gone and the planet has turned";
  resetRunStatics();
}

} // namespace
} // namespace gg
