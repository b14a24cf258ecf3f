// The main menu's reveal and the navigation commands.
#include <gtest/gtest.h>

#include <cmath>

#include "app/scene_table.h"
#include "platform/ui/button.h"
#include "shell/menu_manager.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

// Runs the main menu against the engine's clock and checks the timed reveal, the load commands and
// quitting. A load has two stages: the command raises the overlay at once, and the scene is
// swapped when the next frame ends. The tests therefore look at the scene between the command and
// h.frames(1), and again after it. The fixture can launch the menu repeatedly, which gives a fresh
// reveal each time.
struct MainMenuTest : ::testing::Test {
  Harness h{gameScenes()};
  bool shown(const char* name) { return h.object(name).activeInScene(); }
  // Runs frames until `seconds` of scaled time have passed since the scene's
  // first frame.
  void until(double seconds) {
    // Time is counted from this call, so calls in a row add up. The small tolerance keeps a
    // rounding error in the summed frame times from costing one more frame.
    const double start = h.engine.clock().time();
    while (h.engine.clock().time() - start < seconds - 1e-9) h.frames(1);
  }
};

// A name missing from both lists is simply not checked at that moment.
struct Reveal {
  double at;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
};

// The rows must stay in rising order of time, since the test only runs forward. The pair 9.98 and
// 10.0 pins the last step to one frame: at 60 frames a second the check falls on frame 599, at
// 9.983 s, and then on frame 600.
const Reveal kTimeline[] = {
    {0.0, {}, {"fartLogo", "gameName", "playGame", "pickaFart", "fartAttack", "credits", "quitGame"}},
    {1.0, {"fartLogo"}, {"gameName", "playGame"}},
    {3.0, {"gameName"}, {"fartLogo", "playGame"}},
    {4.0, {"gameName", "playGame"}, {"fartLogo", "pickaFart"}},
    {5.0, {"playGame", "pickaFart"}, {"fartAttack"}},
    {6.0, {"pickaFart", "fartAttack"}, {"credits"}},
    {7.0, {"fartAttack", "credits"}, {"quitGame"}},
    {9.98, {"credits"}, {"quitGame"}},
    {10.0, {"playGame", "pickaFart", "fartAttack", "credits", "quitGame"}, {"fartLogo"}},
};

TEST_F(MainMenuTest, TheLogoAndEntriesAppearOnTheirTimeline) {
  for (double scale : {1.0, 0.5}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    h.launch();
    h.engine.clock().setTimeScale(scale);
    // Measured on the unscaled clock, so slowing the game must delay the reveal: at scale 0.5 the
    // step at 4.0 is due after 8 real seconds.
    const double start = h.engine.clock().unscaledTime();
    for (const Reveal& step : kTimeline) {
      // In real seconds the reveal stretches by 1 / scale.
      while (h.engine.clock().unscaledTime() - start < step.at / scale - 1e-9) h.frames(1);
      for (const char* name : step.shown) EXPECT_TRUE(shown(name)) << name << " at " << step.at;
      for (const char* name : step.hidden) EXPECT_FALSE(shown(name)) << name << " at " << step.at;
    }
  }
}

TEST_F(MainMenuTest, TheMenuInitialisesTheAdvertServiceWithTheGameIdentifier) {
  h.launch();
  EXPECT_EQ(h.adverts.initializations(), 1);
  // Checks the form of the identifier, seven characters that are all digits, without repeating its
  // value.
  EXPECT_EQ(h.adverts.lastGameId().size(), 7u);
  EXPECT_TRUE(std::all_of(h.adverts.lastGameId().begin(), h.adverts.lastGameId().end(), ::isdigit));
}

TEST_F(MainMenuTest, EachLoadCommandShowsTheOverlayThenLoadsItsSceneAtTheEndOfTheFrame) {
  const std::pair<const char*, int> commands[] = {{"LoadMainMenu", 0}, {"LoadCharacterSelect", 1},
                                                  {"LoadLevel1", 2},   {"LoadFartAttack", 3},
                                                  {"LoadCredits", 4},  {"LoadPickAFart", 5}};
  for (auto [command, index] : commands) {
    SCOPED_TRACE(command);
    // Each command starts from a fresh menu, because the one before has left its own scene loaded.
    h.launch();
    // Two seconds in, most entries are still hidden, so the commands must work before the reveal
    // is over.
    until(2.0);
    auto* menu = h.scene().findComponent<MenuManager>();
    ASSERT_TRUE(menu->invoke(command));
    for (const char* part : {"loadBG", "loading", "reloading"}) EXPECT_TRUE(shown(part)) << part;
    // The overlay is up but the old scene is still loaded. For LoadMainMenu the index is 0 before
    // and after, so there the vanished overlay is the sign of a reload.
    EXPECT_EQ(h.scene().buildIndex(), 0);
    h.frames(1);
    EXPECT_EQ(h.scene().buildIndex(), index);
    EXPECT_FALSE(shown("loadBG")) << "a fresh scene starts without its overlay";
  }
}

TEST_F(MainMenuTest, TheOverlayIsUpWhenTheWindowDrawsBeforeTheNextSceneBuilds) {
  h.launch();
  until(10.0);
  int drawn = 0;
  // The checks sit inside the callback because the old scene and its overlay are gone once the
  // frame returns. The counter proves that the callback ran, and ran once.
  h.engine.setBeforeSceneLoad([&] {
    ++drawn;
    EXPECT_EQ(h.scene().buildIndex(), 0);
    EXPECT_TRUE(shown("loadBG"));
    EXPECT_TRUE(shown("loading"));
  });
  h.object("credits").get<Button>()->press();
  h.frames(1);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(h.scene().buildIndex(), 4);
}

TEST_F(MainMenuTest, ReloadingTheMainMenuRunsTheRevealAgain) {
  h.launch();
  until(10.0);
  h.scene().findComponent<MenuManager>()->LoadMainMenu();
  h.frames(1);
  EXPECT_FALSE(shown("playGame"));
  // Each call rounds up to whole frames: 3.98 s takes 239 frames, just short of the entry's 4 s,
  // and 0.02 s takes two more, just past it.
  until(3.98);
  EXPECT_FALSE(shown("playGame"));
  until(0.02);
  EXPECT_TRUE(shown("playGame"));
}

TEST_F(MainMenuTest, QuitShowsNoOverlay) {
  h.launch();
  until(10.0);
  h.object("quitGame").get<Button>()->press();
  // The request is recorded by the press itself, with no frame run in between.
  EXPECT_TRUE(h.engine.quitRequested());
  EXPECT_FALSE(shown("loadBG"));
}

} // namespace
} // namespace gg
