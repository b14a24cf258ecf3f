#pragma once
// A perspective camera on a scene object. The object's forward axis is the
// view direction. Of all live cameras the one with the highest priority draws
// the scene, so switching on a camera of higher priority (the finish camera)
// takes over the view.
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ui/layout.h"

namespace gg {

struct CameraSettings {
  float fieldOfView = 60.0f; // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 500.0f;
  int priority = 0;
  glm::vec4 background{0.36f, 0.78f, 0.96f, 1.0f}; // what shows where nothing is drawn
  // In a window narrower than 16:9 the view opens up and down instead of
  // losing its sides, as the screen layout deepens: 3D things that screen
  // controls are laid over stay under them at every window shape.
  bool keepWidth = false;
};

class Camera final : public Component {
public:
  explicit Camera(CameraSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "Camera"; }

  // World to view space, from the object's position and rotation.
  glm::mat4 view() const;
  // View to clip space for a picture `aspect` = width / height.
  glm::mat4 projection(float aspect) const;
  // The ray from the camera through `screenPoint` (reference pixels from the
  // top left) of a screen `screenSize` reference pixels large, as the camera
  // draws it: what a tap at that point touches lies along it.
  Ray screenRay(glm::vec2 screenPoint, glm::vec2 screenSize = kReferenceSize) const;

  CameraSettings settings;
};

// The camera that draws: the live camera with the highest priority; on a tie
// the first in build order. nullptr when no camera is live.
const Camera* drawingCamera(const Scene& scene);
// The same among `cameras`, in build order: for what asks every frame, with
// the scene's cameras gathered once (camerasOf), not looked for among all
// its components each time.
const Camera* drawingCamera(std::span<const Camera* const> cameras);
// Every camera of `scene`, in build order.
std::vector<const Camera*> camerasOf(const Scene& scene);

} // namespace gg
