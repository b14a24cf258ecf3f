#include "platform/render/light.h"

#include "platform/scene.h"

namespace gg {

LightSettings sceneLight(const Scene& scene) {
  for (const Component* component : scene.components()) {
    const auto* light = dynamic_cast<const Light*>(component);
    if (light && light->live()) return light->settings;
  }
  return {};
}

} // namespace gg
