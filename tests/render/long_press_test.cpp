// The long press: a button held long enough before letting go runs its long
// press instead of its tap; one with no long press takes it as a tap.
#include <gtest/gtest.h>

#include "platform/sdl/press_tracker.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"
#include "tests/harness.h"

namespace gg {
namespace {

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
    int taps = 0, longPresses = 0;
    test::Harness h{test::Harness::single([&](Scene& scene) {
      Object& object = scene.create("key");
      object.add<UiRect>(UiRectSettings{.size = {200, 100}});
      Button& button = object.add<Button>();
      button.onPress([&] { ++taps; });
      if (c.withLongPress) button.onLongPress([&] { ++longPresses; });
    })};
    h.launch();
    const Layout layout{{1280, 720}};
    const glm::vec2 centre = layout.rectOf(h.object("key")).centre();
    PressTracker tracker;
    // The run's clock far from zero, so a wrap of the start is not taken for a hold.
    tracker.down(h.scene(), layout, centre, 90000);
    tracker.up(h.scene(), layout, centre, 90000 + c.heldMs);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(longPresses, c.longPresses);
  }
}

} // namespace
} // namespace gg
