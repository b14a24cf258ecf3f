// Every cover takes every tap that misses its own controls, at every window
// shape: a grid of taps over the whole window, as the window's own mouse
// events, presses nothing beneath the pause screen, the settings, the
// favourites, the unlock panel, the advert card or the turn-your-phone screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/adverts/local_adverts.h"
#include "platform/ui/button.h"
#include "platform/ui/overlay_layout.h"
#include "shell/scene_index.h"
#include "tests/render/window_play.h"
#include "tests/screen_check.h"

namespace gg {
namespace {


// Every button of the scene but the cover's own (under `holder`) writes its
// name down, once, when pressed, so a tap that reaches one is seen.
void recordPresses(Scene& scene, std::vector<std::string>& pressed, const std::string& holder = "") {
  for (const auto& owned : scene.objects()) {
    const std::string name = owned->path();
    Button* button = owned->get<Button>();
    if (!button || (!holder.empty() && (name == holder || name.rfind(holder + "/", 0) == 0))) continue;
    button->onPress([&pressed, name] {
      if (std::find(pressed.begin(), pressed.end(), name) == pressed.end()) pressed.push_back(name);
    });
  }
}

// A grid of taps over the whole window, edges and corners included, less
// those on `spared` (reference rects, a rounding's width wider): one frame
// takes them all.
int tapGrid(test::Play& play, const std::vector<ScreenRect>& spared, Adverts* adverts = nullptr) {
  const glm::ivec2 size = play.window->pixels();
  const Layout layout(size);
  constexpr int kColumns = 48, kRows = 27;
  int taps = 0;
  for (int row = 0; row <= kRows; ++row)
    for (int column = 0; column <= kColumns; ++column) {
      const glm::vec2 at = glm::min(glm::vec2(column, row) / glm::vec2(kColumns, kRows) * glm::vec2(size),
                                    glm::vec2(size - 1));
      const glm::vec2 reference = layout.toReference(at);
      const auto onOwn = [&](const ScreenRect& rect) {
        const glm::vec2 slack{2.0f / layout.scale()};
        return ScreenRect{rect.min - slack, rect.size + 2.0f * slack}.contains(reference);
      };
      if (std::any_of(spared.begin(), spared.end(), onOwn)) continue;
      test::clickAtPixel(at);
      ++taps;
    }
  play.frames(1, adverts);
  return taps;
}

// A cover of a scene: how to bring it up, its holder, and its own controls
// built beside it rather than under it.
struct Cover {
  const char* name;
  int scene;
  std::function<void(test::Harness&)> reach;
  const char* holder;
  std::vector<const char*> ownControls;
};

void press(test::Harness& h, const char* name) { ASSERT_TRUE(h.object(name).get<Button>()->press()) << name; }
void seconds(test::Harness& h, double s) { h.frames(int(s * 60.0 + 0.5)); }

// The race paused `after` seconds ago.
std::function<void(test::Harness&)> paused(double after) {
  return [after](test::Harness& h) {
    h.run.CharacterType = 1;
    h.launch(scenes::Race);
    seconds(h, 14.0);
    press(h, "exit");
    seconds(h, after);
  };
}

const Cover kCovers[] = {
    {"pause", scenes::Race, paused(0.2), "exitScreen", {}},
    {"pause_buttons", scenes::Race, paused(2.2), "exitScreen", {}},
    {"settings", scenes::MainMenu,
     [](test::Harness& h) {
       seconds(h, 10.5);
       press(h, "settingsGear");
     },
     "settings", {}},
    {"favourites", scenes::Soundboard,
     [](test::Harness& h) {
       h.frames(2);
       press(h, "favouritesKey");
     },
     "favourites", {}},
    {"unlock_panel", scenes::CharacterSelect,
     [](test::Harness& h) {
       seconds(h, 1.0);
       press(h, "unlockKim");
     },
     "unlockPanel", {"buttonNo", "buttonYesKim"}},
};

std::string coverName(const testing::TestParamInfo<Cover>& info) { return info.param.name; }
void PrintTo(const Cover& cover, std::ostream* out) { *out << cover.name; }

class SceneCover : public testing::TestWithParam<Cover> {};

TEST_P(SceneCover, TakesEveryTapThatMissesItsOwnControlsAtEveryShape) {
  const Cover& cover = GetParam();
  for (glm::ivec2 size : test::kLandscapeWindows) {
    SCOPED_TRACE(test::describe(size));
    test::Play play(size, cover.scene);
    if (!play.window) GTEST_SKIP() << "no off-screen window in this build";
    cover.reach(play.h);
    Object& holder = play.h.object(cover.holder);
    ASSERT_TRUE(holder.activeInScene());
    // Its own controls: the live buttons under it, and those beside it.
    std::vector<ScreenRect> own;
    for (const test::Part& part : test::shownParts(play.h.scene(), play.layout(), {})) {
      const bool under = part.name.rfind(holder.path() + "/", 0) == 0;
      const bool beside = std::find(cover.ownControls.begin(), cover.ownControls.end(), part.name) !=
                          cover.ownControls.end();
      if (part.button && (under || beside)) own.push_back(part.rect);
    }
    std::vector<std::string> pressed;
    recordPresses(play.h.scene(), pressed, holder.path());
    EXPECT_GT(tapGrid(play, own), 1000);
    EXPECT_TRUE(pressed.empty()) << "taps went through the cover to:" << test::joined(pressed);
    EXPECT_TRUE(holder.activeInScene()) << "a tap beside its controls closed it";
  }
}

INSTANTIATE_TEST_SUITE_P(Covers, SceneCover, testing::ValuesIn(kCovers), coverName);

TEST(AdvertCardCover, TakesEveryTapButItsCloseControlAtEveryShape) {
  for (glm::ivec2 size : test::kLandscapeWindows) {
    SCOPED_TRACE(test::describe(size));
    test::Play play(size, scenes::Soundboard);
    if (!play.window) GTEST_SKIP() << "no off-screen window in this build";
    play.h.frames(2);
    Random random{1};
    LocalAdverts adverts{AdSettings{.mode = AdMode::Ready, .waitForClose = true}, random};
    adverts.initialize("1234567", false);
    ASSERT_TRUE(adverts.isReady("video"));
    adverts.show(*adverts.content("video"));
    adverts.tick(5.5); // its close control now works
    std::vector<std::string> pressed;
    recordPresses(play.h.scene(), pressed);
    EXPECT_GT(tapGrid(play, {advertCloseControl(play.layout())}, &adverts), 1000);
    EXPECT_TRUE(pressed.empty()) << "taps went through the card to:" << test::joined(pressed);
    EXPECT_TRUE(adverts.covering()) << "a tap beside the close control closed the card";
    test::clickAt(play.layout(), advertCloseControl(play.layout()).centre());
    play.frames(1, &adverts);
    EXPECT_FALSE(adverts.covering());
  }
}

TEST(TurnScreenCover, TakesEveryTapAtEveryUprightShape) {
  for (glm::ivec2 sideways : test::kLandscapeWindows) {
    const glm::ivec2 size{sideways.y, sideways.x}; // the same phone held upright
    SCOPED_TRACE(test::describe(size));
    test::Play play(size, scenes::Soundboard);
    if (!play.window) GTEST_SKIP() << "no off-screen window in this build";
    play.h.frames(2);
    ASSERT_TRUE(play.window->turned());
    std::vector<std::string> pressed;
    recordPresses(play.h.scene(), pressed);
    EXPECT_GT(tapGrid(play, {}), 1000);
    play.frames(1);
    EXPECT_TRUE(pressed.empty()) << "taps went through the turn screen to:" << test::joined(pressed);
  }
}

} // namespace
} // namespace gg
