// The window's frame of play: an upright window holds the game still under
// the turn-your-phone screen, the muted-speaker badge follows the sound
// device (dimmed under the turn screen), and a tap shows on its key in the frame it lands, greyed keys too.
#include <gtest/gtest.h>

#include "app/scene_table.h"
#include "platform/render/button_look.h"
#include "platform/render/palette.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "platform/ui/overlay_layout.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/render/window_play.h"

namespace gg {
namespace {

// How many pixels of `rect` (reference pixels) in the last frame lie near `colour`.
int pixelsNear(const Window& window, const ScreenRect& rect, glm::vec4 colour) {
  glm::ivec2 size{0};
  const auto rgba = window.renderer().readPixels(size);
  const Layout layout(size);
  const glm::ivec2 from = glm::max(glm::ivec2(layout.toWindow(rect.min)), glm::ivec2(0));
  const glm::ivec2 to = glm::min(glm::ivec2(layout.toWindow(rect.max())), size);
  int count = 0;
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(size.x) + size_t(x)) * 4];
      bool near = true;
      for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - int(colour[c] * 255.0f + 0.5f)) <= 10;
      count += near;
    }
  return count;
}

using test::clickAt;
using test::Play;

TEST(UprightWindow, HoldsTheGameStillAndHearsNoTapUntilItIsTurned) {
  Play upright({720, 1280}, scenes::Soundboard);
  ASSERT_TRUE(upright.window);
  ASSERT_TRUE(upright.window->turned());
  const double before = upright.h.engine.clock().time();
  clickAt(upright.layout(), upright.rectOf("next").centre());
  upright.frames(120);
  EXPECT_EQ(upright.h.engine.clock().time(), before) << "no game time passes";
  EXPECT_TRUE(upright.h.object("page1").activeSelf()) << "the tap on the forward key went nowhere";
  EXPECT_GT(pixelsNear(*upright.window, turnScreenLayout(upright.layout()).phone, palette::purple), 1000)
      << "the turn screen shows";

  Play sideways({1280, 720}, scenes::Soundboard);
  ASSERT_FALSE(sideways.window->turned());
  clickAt(sideways.layout(), sideways.rectOf("next").centre());
  sideways.frames(60);
  EXPECT_NEAR(sideways.h.engine.clock().time(), 1.0, 1e-6);
  EXPECT_TRUE(sideways.h.object("page2").activeSelf());
  EXPECT_EQ(pixelsNear(*sideways.window, turnScreenLayout(sideways.layout()).phone, palette::purple), 0);
}

TEST(MutedBadge, ShowsWhileNoSoundDeviceIsOpenAndGoesWhenOneIs) {
  Play play({1280, 720}, scenes::MainMenu);
  ASSERT_TRUE(play.window);
  const ScreenRect badge = mutedBadge(play.layout());
  play.frames(1);
  EXPECT_GT(pixelsNear(*play.window, badge, palette::red), 60) << "its red stroke";
  play.speaker.open = true;
  play.frames(1);
  EXPECT_EQ(pixelsNear(*play.window, badge, palette::red), 0);
  play.speaker.open = false;
  play.frames(1);
  EXPECT_GT(pixelsNear(*play.window, badge, palette::red), 60);

  // Upright, the turn screen dims it with the rest of the game.
  Play upright({540, 1200}, scenes::MainMenu);
  ASSERT_TRUE(upright.window->turned());
  upright.frames(1);
  EXPECT_EQ(pixelsNear(*upright.window, mutedBadge(upright.layout()), palette::red), 0) << "the badge shows bright";
}

TEST(SaveNoticeOnScreen, ShowsItsBoxOverTheGameOnlyWhileItHasWords) {
  Play play({1280, 720}, scenes::MainMenu);
  ASSERT_TRUE(play.window);
  play.speaker.open = true;
  const ScreenRect box = saveNoticeBox(play.layout());
  play.frames(1);
  const int before = pixelsNear(*play.window, box, palette::white);
  play.window->setNotice("Progress can't be saved right now");
  play.frames(1);
  EXPECT_GT(pixelsNear(*play.window, box, palette::white), before + 2000) << "its words";
  play.window->setNotice("");
  play.frames(1);
  EXPECT_LE(pixelsNear(*play.window, box, palette::white), before + 200);
}

TEST(PressFeedback, ATapShowsOnItsKeyInTheFrameItLandsGreyedKeysToo) {
  const ButtonLookSettings look;
  const glm::vec4 pressedGrey = glm::mix(look.disabled, look.outline, 0.25f);
  struct Case {
    const char* key;
    double at; // seconds into the prank timer
    glm::vec4 shown;
  };
  // At 7 s the 10-second key shows but is still greyed; at 13 s it works.
  for (const Case& c : {Case{"secs10", 7.0, pressedGrey}, Case{"powa", 7.0, look.pressed}}) {
    SCOPED_TRACE(c.key);
    Play play({1280, 720}, scenes::PrankTimer);
    ASSERT_TRUE(play.window);
    play.speaker.open = true;
    play.frames(int(c.at * 60.0));
    const ScreenRect key = play.rectOf(c.key);
    const int before = pixelsNear(*play.window, key, c.shown);
    clickAt(play.layout(), key.centre());
    play.frames(1);
    EXPECT_GT(pixelsNear(*play.window, key, c.shown), before + 5000) << "pressed in at once";
    play.frames(PressTracker::kFlashFrames);
    EXPECT_LE(pixelsNear(*play.window, key, c.shown), before + 500) << "and back up after the flash";
  }
}

} // namespace
} // namespace gg
