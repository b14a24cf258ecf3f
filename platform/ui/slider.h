#pragma once
// A slider, shown as a fill bar from min to max.
#include <algorithm>
#include <string_view>

#include "platform/component.h"

namespace gg {

struct SliderSettings {
  float min = 0.0f;
  float max = 1.0f;
  float value = 0.0f;
};

class Slider final : public Component {
public:
  explicit Slider(SliderSettings settings = {}) : settings_(settings) { setValue(settings.value); }
  std::string_view kind() const override { return "Slider"; }

  float min() const { return settings_.min; }
  float max() const { return settings_.max; }
  float value() const { return settings_.value; }
  // Clamped to [min, max], as a slider cannot show more than full.
  void setValue(float value) { settings_.value = std::clamp(value, settings_.min, settings_.max); }

private:
  SliderSettings settings_;
};

} // namespace gg
