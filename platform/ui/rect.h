#pragma once
// Where a screen-space control sits, in the 1920 x 1080 reference space that
// the window scales to its size.
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/component.h"

namespace gg {

class Object;

struct UiRectSettings {
  glm::vec2 anchor{0.5f, 0.5f}; // point of the parent (or the screen), 0..1, from the top left
  glm::vec2 offset{0.0f};       // reference pixels from the anchor to the rect's centre
  glm::vec2 size{200.0f, 100.0f};
  // Placed in this object's rect rather than the parent's: a control that
  // belongs beside a panel stays with it on every window shape, while it is
  // shown and hidden on its own.
  const Object* anchorTo = nullptr;
  // The rect is the whole screen, whatever the window's shape (anchor,
  // offset and size aside): a cover that takes every tap beneath it.
  bool wholeScreen = false;
};

class UiRect final : public Component {
public:
  explicit UiRect(UiRectSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "UiRect"; }
  UiRectSettings settings;
};

} // namespace gg
