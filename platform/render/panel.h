#pragma once
// A filled, rounded panel with a thick ink outline and a drop shadow, drawn
// in its object's UiRect.
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/render/palette.h"

namespace gg {

struct PanelSettings {
  glm::vec4 fill = palette::yellow;
  glm::vec4 outline = palette::ink;
  float outlineWidth = 8.0f;  // reference pixels
  float cornerRadius = 28.0f; // reference pixels
  glm::vec2 shadow{8.0f, 10.0f}; // offset of the ink shadow; zero for none
};

class Panel final : public Component {
public:
  explicit Panel(PanelSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "Panel"; }
  PanelSettings settings;
};

} // namespace gg
