/*
 * Passes motion between game code and the physics: takePush() hands over the gathered force and
 * torque and clears them, and reportMotion() writes the outcome back.
 */
#include "platform/rigid_body.h"

namespace gg {

void RigidBody::setVelocity(glm::vec3 velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
}

void RigidBody::setAngularVelocity(glm::vec3 angularVelocity) {
  angularVelocity_ = angularVelocity;
  angularVelocitySet_ = true;
}

RigidBody::Push RigidBody::takePush() {
  const Push push{force_, torque_, velocitySet_, angularVelocitySet_};
  force_ = torque_ = glm::vec3(0.0f);
  velocitySet_ = angularVelocitySet_ = false;
  return push;
}

void RigidBody::reportMotion(glm::vec3 velocity, glm::vec3 angularVelocity) {
  // A velocity set since the last takePush() outlives the report and reaches the next step.
  if (!velocitySet_) velocity_ = velocity;
  if (!angularVelocitySet_) angularVelocity_ = angularVelocity;
}

} // namespace gg
