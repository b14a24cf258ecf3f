#include "platform/ui/overlay_layout.h"

namespace gg {

namespace {

// A rect of `size` centred at `offset` from the middle of the screen.
ScreenRect around(const Layout& layout, glm::vec2 offset, glm::vec2 size) {
  return {layout.screenSize() * 0.5f + offset - size * 0.5f, size};
}

} // namespace

AdvertCardLayout advertCardLayout(const Layout& layout) {
  // The card is 760 high in the 1080 of the reference area; its burst sits
  // across the top edge and stays 30 clear of the screen's top.
  return {
      .panel = around(layout, {0, 0}, {1300, 760}),
      .burst = around(layout, {0, -380}, {660, 260}),
      .kind = around(layout, {0, -180}, {1200, 100}),
      .body = around(layout, {0, -20}, {1040, 180}),
      .countdown = around(layout, {0, 170}, {1200, 100}),
      .close = around(layout, {630, -320}, {260, 140}),
  };
}

TurnScreenLayout turnScreenLayout(const Layout& layout) {
  return {
      .phone = around(layout, {0, -330}, {600, 340}),
      .title = around(layout, {0, 60}, {1800, 240}),
      .message = around(layout, {0, 300}, {1700, 220}),
  };
}

ScreenRect saveNoticeBox(const Layout& layout) {
  const glm::vec2 size{1100, 110};
  return {{(layout.screenSize().x - size.x) * 0.5f, 30.0f}, size};
}

ScreenRect mutedBadge(const Layout& layout) {
  const glm::vec2 size{110, 110};
  return {{30.0f, layout.screenSize().y - 30.0f - size.y}, size};
}

} // namespace gg
