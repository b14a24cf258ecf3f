// The race drawn off screen at GO and in mid-run: the planet, the runner, the
// GO sign and the fart button are on the picture, and in mid-run the planet
// has turned under the runner and the fart cloud shows; on lap 5 that lap's
// scenery and the earlier laps' stand by the track.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/scene_table.h"
#include "platform/render/palette.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "race/character_choice.h"
#include "race/lap_management.h"
#include "race/pause_menu.h"
#include "shell/characters/figure.h"
#include "shell/global_score.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/render/drawn_picture.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"

namespace gg {
namespace {

constexpr glm::ivec2 kPicture{960, 540};

// The race for Jim, and a window to draw it in.
struct RacePictures : ::testing::Test {
  std::unique_ptr<Window> window = Window::open({.size = kPicture, .offscreen = true, .samples = 0});
  test::Harness h{gameScenes()};
  static constexpr int total = kPicture.x * kPicture.y;

  void SetUp() override {
    if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
    h.run.CharacterType = 1;
    h.launch(scenes::Race);
  }
};

TEST_F(RacePictures, GoAndMidRunShowThePlanetTheRunnerAndTheButton) {
  const FigureLook& jim = figureLook(1);

  h.frames(int(12.6 * 60)); // just past GO
  const auto go = test::drawPicture(*window, h, "race_go");
  EXPECT_GT(test::pixelsNear(go.rgba, palette::night), total / 20) << "the night sky";
  EXPECT_GT(test::pixelsNear(go.rgba, test::litColour(jim.top), 20), total / 400) << "Jim";
  EXPECT_GT(test::pixelsNear(go.rgba, palette::green), total / 50) << "the GO sign and the fart button";
  EXPECT_GT(test::distinctColours(go.rgba), 40);

  h.frames(60 * 30);
  auto& choice = *h.scene().findComponent<CharacterChoice>();
  choice.characterAction->get<Button>()->press();
  h.frames(12);
  const auto run = test::drawPicture(*window, h, "race_mid_run");
  EXPECT_GT(test::pixelsNear(run.rgba, test::litColour(jim.top), 20), total / 400) << "Jim";
  EXPECT_GT(test::differingPixels(go.rgba, run.rgba), total / 10) << "the GO sign has gone and the planet has turned";
}

// Lap 5, the planet turned to where the ninjas and the medic stand: the
// scenery of laps 1 to 5 is on the picture, in its own colours.
TEST_F(RacePictures, LapFiveShowsItsScenery) {
  h.frames(1);
  for (int lap = 0; lap < 5; ++lap) {
    h.scene().triggerEnter(h.object("lapLine"), h.object("character"));
    h.scene().triggerExit(h.object("lapLine"), h.object("character"));
  }
  h.frames(1);
  // The planet turned 44 units along the track: the ninjas' stretch is in
  // view.
  h.object("world").setLocalRotation(glm::angleAxis(4.4f, glm::vec3(1, 0, 0)));
  const auto lapFive = test::drawPicture(*window, h, "lap_five");
  Object& scenery = h.object("lapScenery");
  scenery.setActive(false);
  const auto bare = test::drawPicture(*window, h, "lap_five_bare");

  EXPECT_GT(test::differingPixels(lapFive.rgba, bare.rgba), total / 25) << "the scenery covers a good part of the view";
  // The black ninja's cloth (and the assassin's): a colour the bare planet
  // does not show.
  const glm::vec4 ninja = test::litColour({0.22f, 0.22f, 0.26f, 1.0f});
  EXPECT_GT(test::pixelsNear(lapFive.rgba, ninja, 16), total / 2000);
  EXPECT_LT(test::pixelsNear(bare.rgba, ninja, 16), total / 10000);
}

// The pause screen over the dimmed race: the yellow poster with the picked
// character's portrait in its own shirt and skin, and not another's.
TEST_F(RacePictures, ThePauseScreenShowsThePickedCharactersPoster) {
  struct Case {
    int character, other;
  };
  for (const Case c : {Case{3, 4}, Case{4, 3}}) {
    SCOPED_TRACE(c.character);
    test::Harness race(gameScenes());
    race.run.CharacterType = c.character;
    race.launch(scenes::Race);
    race.frames(60);
    race.scene().findComponent<PauseMenu>()->PauseClicked();
    race.frames(130);
    const auto paused = test::drawPicture(*window, race, "race_paused_" + std::to_string(c.character));
    const FigureLook& look = figureLook(c.character);
    EXPECT_GT(test::pixelsNear(paused.rgba, palette::yellow), total / 8) << "the poster";
    EXPECT_GT(test::pixelsNear(paused.rgba, look.top), total / 100) << "the shirt and the name";
    EXPECT_GT(test::pixelsNear(paused.rgba, look.skin), total / 200) << "the face";
    EXPECT_LT(test::pixelsNear(paused.rgba, figureLook(c.other).top), total / 1000) << "another's shirt";
    EXPECT_GT(test::pixelsNear(paused.rgba, palette::green), total / 100) << "the continue button";
  }
}

// The race's end after a new high score: the finish panel in its blue, the
// score boxes, the banner and the joke button are on the picture, and the
// finish camera has taken the view from the race camera.
TEST_F(RacePictures, TheFinishPanelShowsWithTheBannerAndTheJoke) {
  h.frames(int(12.6 * 60));
  const auto racing = test::drawPicture(*window, h, "race_before_finish");
  h.run.TotalScore = 120;
  for (int lap = 0; lap < LapManagement::kFinalLap; ++lap) {
    h.scene().triggerEnter(h.object("lapLine"), h.object("character"));
    h.frames(1);
  }
  h.frames(int(14.5 * 60));
  const auto finish = test::drawPicture(*window, h, "race_finish");
  EXPECT_GT(test::pixelsNear(finish.rgba, palette::blue), total / 12) << "the finish panel";
  EXPECT_GT(test::pixelsNear(finish.rgba, palette::yellow), total / 100) << "the race score's box and the banner";
  EXPECT_GT(test::pixelsNear(finish.rgba, palette::pink), total / 200) << "the banner and the way out";
  EXPECT_GT(test::pixelsNear(finish.rgba, palette::red), total / 100) << "the joke button";
  EXPECT_GT(test::differingPixels(racing.rgba, finish.rgba), total / 3) << "the finish camera's view behind the panel";
}

} // namespace
} // namespace gg
