/*
 * Turns the pose of a camera's object and its settings into view and projection matrices, runs
 * both backwards to get a ray from a screen point, and picks the camera that draws. Both
 * drawingCamera overloads pass their candidates through drawsOf, so they follow one rule;
 * camerasOf gathers the list for the span overload.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/component_as.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace gg {

glm::mat4 Camera::view() const {
  const Object& self = object();
  const glm::vec3 eye = self.position();
  return glm::lookAt(eye, eye + self.forward(), self.up());
}

glm::mat4 Camera::projection(float aspect) const {
  float fieldOfView = glm::radians(settings.fieldOfView);
  const float reference = kReferenceSize.x / kReferenceSize.y;
  // Widening the tangent by reference / aspect keeps the horizontal view constant: with a 16:9
  // reference, 60 degrees becomes about 91.5 in a square window.
  if (settings.keepWidth && aspect < reference)
    fieldOfView = 2.0f * std::atan(std::tan(fieldOfView * 0.5f) * reference / aspect);
  return glm::perspective(fieldOfView, aspect, settings.nearPlane, settings.farPlane);
}

Ray Camera::screenRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  // Back through the projection: the screen point on the near and the far
  // plane, in world space.
  const glm::mat4 toWorld = glm::inverse(projection(screenSize.x / screenSize.y) * view());
  // Screen y grows downwards but clip y upwards, hence the flip: the top left corner becomes (-1,
  // 1).
  const glm::vec2 ndc{2.0f * screenPoint.x / screenSize.x - 1.0f, 1.0f - 2.0f * screenPoint.y / screenSize.y};
  const glm::vec4 nearPoint = toWorld * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farPoint = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
  const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
  return Ray{.origin = object().position(), .direction = glm::normalize(to - from)};
}

namespace {

// `best` or `camera`, whichever draws, `camera` coming later in build order.
const Camera* drawsOf(const Camera* best, const Camera* camera) {
  if (!camera || !camera->live()) return best;
  // Strictly greater, so on a tie the earlier camera stays.
  return !best || camera->settings.priority > best->settings.priority ? camera : best;
}

} // namespace

const Camera* drawingCamera(const Scene& scene) {
  const Camera* best = nullptr;
  for (const Component* component : scene.components()) best = drawsOf(best, componentAs<const Camera>(component));
  return best;
}

const Camera* drawingCamera(std::span<const Camera* const> cameras) {
  const Camera* best = nullptr;
  for (const Camera* camera : cameras) best = drawsOf(best, camera);
  return best;
}

// Includes cameras that are not live, since drawingCamera tests that on each call; the pointers
// are borrowed from the scene.
std::vector<const Camera*> camerasOf(const Scene& scene) {
  std::vector<const Camera*> cameras;
  for (const Component* component : scene.components())
    if (const auto* camera = componentAs<const Camera>(component)) cameras.push_back(camera);
  return cameras;
}

} // namespace gg
