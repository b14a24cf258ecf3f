// Every scene at the window shapes players have, checked from its layout
// (every label fits its box at the label floor or above, no two controls crowd each other, nothing
// leaves the screen) and drawn off screen so the pictures can be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_table.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "shell/global_score.h"
#include "shell/scene_index.h"
#include "tests/case_names.h"
#include "tests/harness.h"
#include "tests/render/png_reader.h"
#include "tests/screen_check.h"

namespace gg {
namespace {

// One moment of one scene: how to get there, and the parts besides the
// buttons that must keep clear of everything else.
struct Moment {
  // Serves as the test case's name and as the start of the picture's file name, so it must be
  // unique and hold only letters, digits and underscores.
  const char* name;
  int scene;
  // Called once `scene` has been launched; it may launch again, as the race moments do to set
  // their character first.
  std::function<void(test::Harness&)> reach;
  std::vector<std::string> parts;
};

// A failed ASSERT returns from this helper only, so the caller carries on with its next step.
void press(test::Harness& h, const char* name) { ASSERT_TRUE(h.object(name).get<Button>()->press()) << name; }
// Turns seconds into frames at 60 a second. The half rounds to the nearest frame: 10.2 s is 612
// frames even if the product comes out a hair below that.
void seconds(test::Harness& h, double s) { h.frames(int(s * 60.0 + 0.5)); }

const std::vector<std::string> kCreditParts = {"credit1",        "credit1Text", "credit2",      "credit2Text",
                                               "scoreboardText", "highscoreTitle", "myHighscore", "lastGameText",
                                               "lastGameScore",  "palm1",          "palm2"};

// The prank timer `after` seconds into a 10-second prank.
std::function<void(test::Harness&)> tenSecondPrank(double after) {
  // The first 12.5 seconds bring the screen to where its keys can be pressed. `after` counts from
  // the press, so 5 is halfway through the wait and 10.2 is just past its end.
  return [after](test::Harness& h) {
    seconds(h, 12.5);
    press(h, "secs10");
    seconds(h, after);
  };
}

// The race of character `character`, `after` seconds into it.
std::function<void(test::Harness&)> raceFor(int character, double after) {
  return [character, after](test::Harness& h) {
    h.run.CharacterType = character;
    h.launch(scenes::Race);
    seconds(h, after);
  };
}

// The race of character `character` run to its finish by hand: crossings of
// the lap line right after GO, with `score` on the board, then `after`
// seconds more.
std::function<void(test::Harness&)> raceToLap(int character, int lap, int32_t score, double after) {
  return [=](test::Harness& h) {
    raceFor(character, 12.6)(h);
    h.run.TotalScore = score;
    for (int i = 0; i < lap; ++i) {
      h.scene().triggerEnter(h.object("lapLine"), h.object("character"));
      h.frames(1);
    }
    seconds(h, after);
  };
}

// The same, then a press of `button` and `after` seconds more.
std::function<void(test::Harness&)> thenPress(std::function<void(test::Harness&)> first, const char* button,
                                              double after) {
  // Copies `first` whole, so moments can be nested. `button` is copied as a pointer and must be a
  // string literal or live as long.
  return [=](test::Harness& h) {
    first(h);
    press(h, button);
    seconds(h, after);
  };
}

const std::vector<Moment>& moments() {
  static const std::vector<Moment> all = {
      {"menu", scenes::MainMenu, [](test::Harness& h) { seconds(h, 10.5); }, {"gameName"}},
      {"menu_logo", scenes::MainMenu, [](test::Harness& h) { seconds(h, 1.5); }, {"fartLogo"}},
      {"select", scenes::CharacterSelect, [](test::Harness& h) { seconds(h, 5); }, {"chooseHero"}},
      {"select_pick", scenes::CharacterSelect,
       [](test::Harness& h) {
         seconds(h, 1);
         press(h, "selectJim");
         seconds(h, 1);
       },
       {"chooseHero", "selectedJim"}},
      {"select_unlock", scenes::CharacterSelect,
       [](test::Harness& h) {
         seconds(h, 1);
         press(h, "unlockKim");
         seconds(h, 2);
       },
       {"rewardedVidText", "rewardedDesKim", "kimPresent"}},

      {"race", scenes::Race, [](test::Harness& h) { seconds(h, 5); }, {}},
      {"race_banner", scenes::Race, raceFor(4, 6.5), {"readyRumble", "exit", "scoreLogo", "lapsLogo"}},
      {"race_go", scenes::Race, raceFor(1, 12.6), {"countGo", "exit", "scoreLogo", "lapsLogo", "myScore", "myLaps", "HighScoreDisplay", "fartCharger"}},
      {"race_tap", scenes::Race, raceFor(5, 16.6), {"tapMe", "exit", "scoreLogo", "myScore", "myLaps", "fartCharger"}},
      {"race_mystery", scenes::Race, raceToLap(1, 1, 0, 1.0), {"myScore", "myLaps", "fartCharger"}},
      {"race_mystery_open", scenes::Race, thenPress(raceToLap(1, 1, 0, 1.0), "clickMysteryCanvas", 2.0), {"myScore", "myLaps"}},
      {"race_finish", scenes::Race, raceToLap(2, 11, 80, 11.5), {"yourScoreText", "finalScore", "highScoreEnd", "highestScore"}},
      {"race_high_score", scenes::Race, raceToLap(3, 11, 120, 14.5), {"newHighScore", "tapMeFunny", "finalScore", "highestScore"}},
      {"race_joke", scenes::Race, thenPress(raceToLap(3, 11, 120, 14.5), "fireFunny", 3.5), {"winboom", "newHighScore", "finalScore", "highestScore"}},
      {"prank_choice", scenes::PrankTimer,
       [](test::Harness& h) {
         seconds(h, 12.5);
         press(h, "powa");
         h.frames(1);
       },
       {"pow", "choiceTitle"}},
      {"prank_wait", scenes::PrankTimer, tenSecondPrank(5), {"fartWait"}},
      {"prank_kapow", scenes::PrankTimer, tenSecondPrank(10.2), {"kapow"}},
      {"prank_after", scenes::PrankTimer, tenSecondPrank(14.5), {"fartMaster", "menu"}},
      {"credits", scenes::Credits, [](test::Harness& h) { seconds(h, 10); }, kCreditParts},
      {"soundboard", scenes::Soundboard, [](test::Harness& h) { h.frames(2); }, {"over100farts", "page1"}},
      {"soundboard_page2", scenes::Soundboard,
       [](test::Harness& h) {
         press(h, "next");
         h.frames(2);
       },
       {"over100farts", "page2"}},
  };
  return all;
}

// The moment called `name`; one not in the table is a mistake in the test.
const Moment& momentNamed(std::string_view name) {
  const auto found = std::ranges::find(moments(), name, [](const Moment& m) { return std::string_view(m.name); });
  assert(found != moments().end() && "no moment of that name in moments()");
  return *found;
}

std::string momentName(const testing::TestParamInfo<Moment>& info) { return info.param.name; }
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

// Each case has its own fixture and harness, so a moment starts from a fresh game whatever the
// others pressed.
class ScreenLayout : public testing::TestWithParam<Moment> {
protected:
  void SetUp() override {
    h_.launch(GetParam().scene);
    GetParam().reach(h_);
  }
  test::Harness h_{gameScenes()};
};

TEST_P(ScreenLayout, LabelsFitAndPartsKeepClearAtEveryLandscapeShape) {
  for (glm::ivec2 window : test::kLandscapeWindows) {
    SCOPED_TRACE(test::describe(window));
    const Layout layout(window);
    const auto spilt = test::unreadableLabels(h_.scene(), layout);
    EXPECT_TRUE(spilt.empty()) << "labels a player cannot read:" << test::joined(spilt);
    const auto crowded = test::crowdedParts(h_.scene(), layout, GetParam().parts);
    EXPECT_TRUE(crowded.empty()) << "parts crowd each other:" << test::joined(crowded);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenLayout, testing::ValuesIn(moments()), momentName);

// A 3D backdrop of a screen, kept clear of that screen's controls and of
// its titles named.
struct Backdrop {
  const char* moment;
  std::vector<const char*> bodies;
  std::vector<std::string> titles{};
};

TEST(Backdrops, PassBehindNoControlAsTheyDrift) {
  const Backdrop backdrops[] = {{"menu", {"gasGiant", "moon"}, {"gameName"}},
                                {"menu_logo", {"gasGiant", "moon"}, {"fartLogo"}},
                                {"select", {"backdropGiant"}, {"chooseHero"}},
                                {"prank_choice", {"lurkingGiant"}}};
  for (const Backdrop& backdrop : backdrops) {
    const Moment& moment = momentNamed(backdrop.moment);
    test::Harness h{gameScenes()};
    h.launch(moment.scene);
    moment.reach(h);
    // Over a whole turn of the menu's planet and several of its bobs.
    for (int step = 0; step < 12; ++step) {
      for (glm::ivec2 window : test::kLandscapeWindows) {
        SCOPED_TRACE(std::string(backdrop.moment) + " at " + test::describe(window) + " after " +
                     std::to_string(step * 4) + " s more");
        const Layout layout(window);
        // The badge is drawn over everything, so a backdrop may pass under it.
        auto controls = test::shownParts(h.scene(), layout, backdrop.titles);
        std::erase_if(controls, [](const test::Part& part) { return part.name == "mutedBadge"; });
        for (const char* body : backdrop.bodies) {
          const auto points = test::shapeOnScreen(h.scene(), h.object(body), layout);
          ASSERT_FALSE(points.empty());
          const auto behind = test::partsCovering(controls, points);
          EXPECT_TRUE(behind.empty()) << body << " passes behind:" << test::joined(behind);
        }
      }
      seconds(h, 4);
    }
  }
}

TEST(MainMenuBackdrop, TheBackdropMoves) {
  test::Harness h{gameScenes()};
  h.launch(scenes::MainMenu);
  // A copy of the matrix, so it keeps the old pose while the scene runs on.
  const glm::mat4 before = h.object("gasGiant").localToWorld();
  seconds(h, 2);
  EXPECT_NE(h.object("gasGiant").localToWorld(), before);
}

TEST(SoundboardLayout, EveryPageFitsItsNamesAndKeepsItsKeysClear) {
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  for (int page = 1; page <= 10; ++page) {
    h.frames(1);
    for (glm::ivec2 window : test::kLandscapeWindows) {
      SCOPED_TRACE("page " + std::to_string(page) + " at " + test::describe(window));
      const Layout layout(window);
      const auto spilt = test::unreadableLabels(h.scene(), layout);
      EXPECT_TRUE(spilt.empty()) << "labels a player cannot read:" << test::joined(spilt);
      const auto crowded = test::crowdedParts(h.scene(), layout, {"over100farts", "page" + std::to_string(page)});
      EXPECT_TRUE(crowded.empty()) << "parts crowd each other:" << test::joined(crowded);
    }
    if (page < 10) press(h, page == 1 ? "next" : ("next" + std::to_string(page)).c_str());
  }
}

// A page's names are set at one size, wrapped before any shrinks: a long
// name does not stand small beside its neighbours.
TEST(SoundboardLayout, APagesKeysShareOneTextSize) {
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  for (int page = 1; page <= 10; ++page) {
    h.object(("page" + std::to_string(page)).c_str()).setActive(true);
    for (glm::ivec2 window : test::kLandscapeWindows) {
      SCOPED_TRACE("page " + std::to_string(page) + " at " + test::describe(window));
      const Layout layout(window);
      std::vector<int> sizes;
      for (int n = 1; n <= 10; ++n) {
        const auto set =
            test::fittedLabel(h.object(("page" + std::to_string(page) + "/sound" + std::to_string(n)).c_str()), layout);
        if (!set) GTEST_SKIP() << "no font to measure with";
        sizes.push_back(set->pixelSize);
      }
      EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), 10) << "sizes differ on the page";
      EXPECT_GE(sizes.front(), int(std::lround(kLabelFloor * layout.scale()))) << "the page's names shrank far";
    }
  }
}

TEST(SoundboardLayout, APageKeepsItsKeysBesideItHoweverWideTheWindow) {
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  press(h, "next");
  h.frames(1);
  const Layout reference({1920, 1080});
  // Measured from the page's centre to the key's, so a shift of the page and its keys together
  // does not count. A key pinned to the window's edge would drift away in the wide windows and
  // show up here.
  const auto gapFromPage = [&](const Layout& layout, const char* key) {
    return layout.rectOf(h.object(key)).centre() - layout.rectOf(h.object("page2")).centre();
  };
  for (glm::ivec2 window : {glm::ivec2{1280, 240}, glm::ivec2{2400, 1080}, glm::ivec2{1024, 768}}) {
    SCOPED_TRACE(test::describe(window));
    const Layout layout(window);
    for (const char* key : {"next2", "prev", "page2reset"}) {
      EXPECT_NEAR(gapFromPage(layout, key).x, gapFromPage(reference, key).x, 0.01f) << key;
      EXPECT_NEAR(gapFromPage(layout, key).y, gapFromPage(reference, key).y, 0.01f) << key;
    }
  }
}

// The window's own screens over the game: the advert card and the turn
// screen fit every window and their words fit their boxes.
TEST(Overlays, TheAdvertCardFitsEveryWindowAndItsWordsFit) {
  const AdvertCardText words;
  for (glm::ivec2 window : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1024, 768},
                            glm::ivec2{1280, 240}, glm::ivec2{720, 1280}}) {
    SCOPED_TRACE(test::describe(window));
    const Layout layout(window);
    const AdvertCardLayout card = advertCardLayout(layout);
    EXPECT_TRUE(test::inside(card.panel, layout.screen()));
    EXPECT_TRUE(test::inside(card.burst, layout.screen())) << "the title burst is cut off";
    const auto parts = card.labelled();
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(test::inside(parts[i], layout.screen())) << "part " << i;
      // Starting at i + 1 takes each pair once and never sets a part against itself.
      for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(test::overlap(parts[i], parts[j])) << i << " and " << j;
    }
    // The longest words each label takes.
    const auto with = [](TextSettings s, const char* text) {
      // Works on a copy of the label's settings, so its size and style stay as the card has them
      // and only the words differ.
      s.text = text;
      return s;
    };
    // The title is measured against the box inside the burst, not the burst's full rectangle,
    // whose corners lie outside the star.
    EXPECT_TRUE(test::textFits(words.title, burstTitleBox(card.burst), layout));
    EXPECT_TRUE(test::textFits(words.body, card.body, layout));
    EXPECT_TRUE(test::textFits(with(words.kind, "Interstitial advert"), card.kind, layout));
    EXPECT_TRUE(test::textFits(with(words.countdown, "You can close it now"), card.countdown, layout));
    EXPECT_TRUE(test::textFits(with(words.close, "CLOSE"), card.close, layout));
  }
}

TEST(Overlays, TheTurnScreenFitsUprightWindowsAndItsWordsFit) {
  const TurnScreenText words;
  for (glm::ivec2 window : {glm::ivec2{720, 1280}, glm::ivec2{405, 720}, glm::ivec2{1080, 2400},
                            glm::ivec2{768, 1024}}) {
    SCOPED_TRACE(test::describe(window));
    EXPECT_TRUE(portrait(window));
    const Layout layout(window);
    const TurnScreenLayout turn = turnScreenLayout(layout);
    for (const ScreenRect& part : {turn.phone, turn.title, turn.message})
      EXPECT_TRUE(test::inside(part, layout.screen()));
    // The phone, the title and the message are compared as neighbours, in that order.
    EXPECT_FALSE(test::overlap(turn.phone, turn.title));
    EXPECT_FALSE(test::overlap(turn.title, turn.message));
    EXPECT_TRUE(test::textFits(words.title, turn.title, layout));
    EXPECT_TRUE(test::textFits(words.message, turn.message, layout));
  }
  EXPECT_FALSE(portrait({1280, 720}));
  // Width equal to height does not count as portrait, so the turn screen is for windows taller
  // than they are wide.
  EXPECT_FALSE(portrait({1024, 1024})) << "a square window plays";
}

// The race's controls that hold to the screen's edges, and the prompts that
// take turns at the bottom left (they share one place, one at a time).
const char* const kRaceEdgeControls[] = {"exit",    "lapsLogo",       "myLaps", "scoreLogo", "myScore", "fartCharger",
                                         "characterAction", "tapMe", "clickMysteryCanvas", "collectMysteryCanvas"};
const char* const kTakingTurns[] = {"clickMysteryCanvas", "collectMysteryCanvas"};
// What lies over the race's picture, which the runner must not pass behind.
const char* const kOverTheRunner[] = {"fartCharger", "characterAction", "tapMe", "clickMysteryCanvas",
                                      "collectMysteryCanvas"};

// At every shape a phone or tablet is held sideways, from 4:3 to 20:9, the
// race's controls keep from the screen's edges at least the margin Pause
// keeps from its corner; the fart button, its charger and the prompts keep
// off the runner; and the prompts and the caption line, as if each were
// shown beside everything else, keep a thumb's clearance from the lap and
// score boxes, the tap hint and the fart button.
TEST(RaceControls, KeepTheirMarginClearOfEachOtherAndOffTheRunnerAtEveryShape) {
  for (const char* name : {"race_go", "race_tap", "race_mystery"}) {
    const Moment& moment = momentNamed(name);
    test::Harness h{gameScenes()};
    h.launch(moment.scene);
    moment.reach(h);
    for (glm::ivec2 window : test::kLandscapeWindows) {
      SCOPED_TRACE(std::string(name) + " at " + test::describe(window));
      const Layout layout(window);
      const ScreenRect pause = layout.rectOf(h.object("exit"));
      const float margin = std::min(pause.min.x, pause.min.y);
      // The caption line comes and goes with every fart's sound, so it is
      // taken as shown.
      std::vector<test::Part> parts{{"mutedBadge", mutedBadge(layout), true},
                                    {"caption", layout.rectOf(h.object("caption"))}};
      for (const char* control : kRaceEdgeControls) {
        const ScreenRect rect = layout.rectOf(h.object(control));
        parts.push_back({control, rect, h.object(control).get<Button>() != nullptr});
        const glm::vec2 far = layout.screenSize() - rect.max();
        EXPECT_GE(std::min({rect.min.x, rect.min.y, far.x, far.y}), margin - 0.01f)
            << control << " sits closer to the screen's edge than Pause";
      }
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
          const auto turns = [&](const test::Part& p) { return std::ranges::count(kTakingTurns, p.name) > 0; };
          if (turns(parts[i]) && turns(parts[j])) continue;
          const float gap = parts[i].button || parts[j].button ? test::kClearance : 0.0f;
          EXPECT_FALSE(test::overlap(parts[i].rect, parts[j].rect, gap)) << parts[i].name << " crowds " << parts[j].name;
        }
      const auto runner = test::figureOnScreen(h.scene(), h.object("character"), layout);
      ASSERT_FALSE(runner.empty());
      std::vector<test::Part> over;
      for (const char* control : kOverTheRunner) over.push_back({control, layout.rectOf(h.object(control))});
      const auto behind = test::partsCovering(over, runner);
      EXPECT_TRUE(behind.empty()) << "the runner passes behind:" << test::joined(behind);
    }
  }
}

// The pictures, at the four window shapes of the checks.
std::filesystem::path picturesDir() {
  // An unset and an empty variable are treated alike: both fall back to the tests' own picture
  // folder.
  if (const char* dir = std::getenv("GG_PICTURES_DIR"); dir && *dir) return dir;
  return test::picturePath("scenes");
}

// One case a window shape, so the four draw side by side.
struct WindowShape {
  // Names the test case, through NamedByWhat.
  const char* what;
  glm::ivec2 size;
};

class ScenePictures : public ::testing::TestWithParam<WindowShape> {};

TEST_P(ScenePictures, EverySceneDrawsAtThisWindowShape) {
  // Does nothing if the folder is already there, so the four shapes can share it in whatever order
  // they run.
  std::filesystem::create_directories(picturesDir());
  const glm::ivec2 size = GetParam().size;
  auto window = Window::open({.size = size, .offscreen = true, .samples = 0});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  ASSERT_EQ(window->pixels(), size);
  // Of the four shapes only 720x1280 is upright, so it is the one whose window must report itself
  // turned.
  EXPECT_EQ(window->turned(), portrait(size));
  for (const Moment& m : moments()) {
    // A new game for each moment, so no press or page carries over; the window is shared by all of
    // them.
    test::Harness h{gameScenes()};
    h.launch(m.scene);
    m.reach(h);
    // A null card draws the scene with no advert over it.
    window->draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
    const auto png = picturesDir() / (std::string(m.name) + "_" + test::describe(size) + ".png");
    EXPECT_TRUE(window->saveScreenshot(png)) << png;
    // One advert picture a shape is enough, so every other moment stops here. The name is compared
    // as well because "soundboard_page2" has the same scene.
    if (m.scene != scenes::Soundboard || std::string(m.name) != "soundboard") continue;
    // A card still counting down, with 3.2 seconds left and no way to close it yet.
    const AdvertCard card{.rewarded = false, .secondsLeft = 3.2, .closable = false};
    window->draw(h.scene(), &card);
    EXPECT_TRUE(window->saveScreenshot(picturesDir() / ("advert_" + test::describe(size) + ".png")));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScenePictures,
                         ::testing::Values(WindowShape{"wide 1280x720", {1280, 720}},
                                           WindowShape{"phone 2400x1080", {2400, 1080}},
                                           WindowShape{"square-ish 1024x768", {1024, 768}},
                                           WindowShape{"upright 720x1280", {720, 1280}}),
                         test::NamedByWhat{});

} // namespace
} // namespace gg
