#pragma once
// How a Button on the same object looks: a chunky rounded key that sits up on
// its shadow when released, sinks onto it while held, and greys out when it
// is not interactable. A Button without a ButtonLook uses these defaults.
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

struct ButtonLookSettings {
  glm::vec4 released = palette::orange;
  glm::vec4 pressed = palette::yellow;
  glm::vec4 disabled = palette::grey;
  glm::vec4 outline = palette::ink;
  float outlineWidth = 8.0f;  // reference pixels
  float cornerRadius = 36.0f; // reference pixels
  float depth = 12.0f;        // how far the key stands above its shadow
  // false: nothing is drawn, and the button is a tap area over something
  // drawn otherwise (a figure in the 3D view).
  bool visible = true;
};

class ButtonLook final : public Component {
public:
  explicit ButtonLook(ButtonLookSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "ButtonLook"; }
  ButtonLookSettings settings;
};

} // namespace gg
