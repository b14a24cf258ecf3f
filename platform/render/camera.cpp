#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object.h"
#include "platform/scene.h"

namespace gg {

glm::mat4 Camera::view() const {
  const Object& self = object();
  const glm::vec3 eye = self.position();
  return glm::lookAt(eye, eye + self.forward(), self.up());
}

glm::mat4 Camera::projection(float aspect) const {
  return glm::perspective(glm::radians(settings.fieldOfView), aspect, settings.nearPlane, settings.farPlane);
}

const Camera* drawingCamera(const Scene& scene) {
  const Camera* best = nullptr;
  for (const Component* component : scene.components()) {
    const auto* camera = dynamic_cast<const Camera*>(component);
    if (!camera || !camera->live()) continue;
    if (!best || camera->settings.priority > best->settings.priority) best = camera;
  }
  return best;
}

} // namespace gg
