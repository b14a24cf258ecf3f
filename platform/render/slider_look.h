#pragma once
// How a Slider on the same object looks: a fill bar from left to right in a
// rounded trough. A Slider without a SliderLook uses these defaults.
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

struct SliderLookSettings {
  glm::vec4 trough = palette::white;
  glm::vec4 fill = palette::green;
  glm::vec4 outline = palette::ink;
  float outlineWidth = 8.0f;  // reference pixels
  float cornerRadius = 24.0f; // reference pixels
};

class SliderLook final : public Component {
public:
  explicit SliderLook(SliderLookSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "SliderLook"; }
  SliderLookSettings settings;
};

} // namespace gg
