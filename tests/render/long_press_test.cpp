// The long press: a button held long enough before letting go runs its long
// press instead of its tap; one with no long press takes it as a tap. One
// pressed on down has had its tap already, and adds the long press.
#include <gtest/gtest.h>

#include "platform/sdl/press_tracker.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"
#include "tests/harness.h"

namespace gg {
namespace {

// One key that counts its taps and long presses, and the finger on it.
struct KeyScene {
  int taps = 0, longPresses = 0;
  test::Harness harness;
  const Layout layout{{1280, 720}};
  PressTracker tracker;
  KeyScene(bool withLongPress, bool pressOnDown)
      : harness{test::Harness::single([this, withLongPress, pressOnDown](Scene& scene) {
          Object& object = scene.create("key");
          object.add<UiRect>(UiRectSettings{.size = {200, 100}});
          Button& button = object.add<Button>();
          button.onPress([this] { ++taps; });
          if (withLongPress) button.onLongPress([this] { ++longPresses; });
          if (pressOnDown) button.pressOnDown();
        })} {
    harness.launch();
  }
  glm::vec2 centre() { return layout.rectOf(harness.object("key")).centre(); }
  // The run's clock far from zero, so a wrap of the start is not taken for a hold.
  void down() { tracker.down(harness.scene(), layout, centre(), 90000); }
  void up(glm::vec2 at, uint32_t heldMs) { tracker.up(harness.scene(), layout, at, 90000 + heldMs); }
};

TEST(LongPress, HeldLongEnoughRunsTheLongPressInsteadOfTheTap) {
  struct Case {
    bool withLongPress;
    uint32_t heldMs;
    int taps;
    int longPresses;
  };
  const Case cases[] = {
      {true, 0, 1, 0},
      {true, Button::kLongPressMs - 1, 1, 0},
      {true, Button::kLongPressMs, 0, 1},
      {false, 3 * Button::kLongPressMs, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heldMs << " ms, long press bound: " << c.withLongPress);
    KeyScene s(c.withLongPress, false);
    s.down();
    s.up(s.centre(), c.heldMs);
    EXPECT_EQ(s.taps, c.taps);
    EXPECT_EQ(s.longPresses, c.longPresses);
  }
}

// A key that makes a sound sounds as the finger goes down: the tap runs
// then, sliding off takes nothing back, and a hold still stars it on letting go.
TEST(PressOnDown, TheTapRunsAsTheFingerGoesDownAndAHoldAddsTheLongPress) {
  struct Case {
    const char* what;
    bool upOnKey;
    uint32_t heldMs;
    int longPresses;
  };
  const Case cases[] = {
      {"a quick tap", true, 30, 0},
      {"slid off", false, 30, 0},
      {"held", true, Button::kLongPressMs, 1},
      {"held, slid off", false, Button::kLongPressMs, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyScene s(true, true);
    s.down();
    EXPECT_EQ(s.taps, 1) << "no tap as the finger went down";
    s.up(c.upOnKey ? s.centre() : glm::vec2{5, 5}, c.heldMs);
    EXPECT_EQ(s.taps, 1);
    EXPECT_EQ(s.longPresses, c.longPresses);
  }
}

} // namespace
} // namespace gg
