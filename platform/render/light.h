#pragma once
// The scene's sun: one directional light plus an ambient term. The first
// live light in build order lights the scene; without one the defaults do.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace gg {

struct LightSettings {
  glm::vec3 direction{-0.4f, -1.0f, 0.6f}; // where the light travels, world space: from above, behind a camera that looks along +z
  glm::vec3 colour{1.0f, 0.97f, 0.9f};
  glm::vec3 ambient{0.45f, 0.45f, 0.55f};
};

class Light final : public Component {
public:
  explicit Light(LightSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "Light"; }
  LightSettings settings;
};

// The settings that light `scene`: its first live light's, or the defaults.
LightSettings sceneLight(const Scene& scene);

} // namespace gg
