/*
 * Walks the scene's components in order and returns a copy of the settings, so later changes need
 * another call.
 */
#include "platform/render/light.h"

#include "platform/component_as.h"
#include "platform/scene.h"

namespace gg {

LightSettings sceneLight(const Scene& scene) {
  for (const Component* component : scene.components()) {
    const auto* light = componentAs<const Light>(component);
    if (light && light->live()) return light->settings;
  }
  return {};
}

} // namespace gg
