#pragma once
// A camera that circles slowly round the spot where its target stood when
// the scene started, always looking at it.
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/component.h"

namespace gg {

class Object;

class CameraClass : public Behaviour<CameraClass> {
public:
  static constexpr std::string_view Kind = "CameraClass";

  // The tilted axis of the orbit, through the centre.
  static constexpr glm::vec3 kAxis{0.2f, 0.3f, 0.0f};

  Object* target = nullptr; // what the camera circles
  float speedMod = 2.0f;    // times 10 degrees per second of game time

protected:
  // Takes the orbit's centre and looks at it.
  void start() override;
  // Every frame: turns about the centre, aim included.
  void update() override;

private:
  glm::vec3 point{0.0f}; // where target stood at the start; a target that moves later is not followed
};

} // namespace gg
