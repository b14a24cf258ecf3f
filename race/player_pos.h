#pragma once
// Remembers where its object stood in the world when it was added, and puts
// the object back there on request, then goes. The pause menu fastens the
// runner to the planet with one of these on each, so both can be returned
// to their places when the race goes on.
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"

namespace gg {

class Object;

class PlayerPos : public Behaviour<PlayerPos> {
public:
  static constexpr std::string_view Kind = "PlayerPos";

  // Records the world position and rotation of `object`, the object it is
  // being added to: object.add<PlayerPos>(object).
  explicit PlayerPos(const Object& object);

  // Puts the object back at the remembered world position, then rotation,
  // and removes this component. A body under the object's physics is placed
  // there too and keeps its motion.
  void resetTransform();
  // Removes this component at the end of the frame; until then it can still
  // be found on its object.
  void DestroyPos();

private:
  glm::vec3 originalPosition;
  glm::quat originalRotation;
};

} // namespace gg
