#pragma once
// A rigid body: its object is moved by the physics. After every fixed step
// the object's world position and rotation are the body's; moving the object
// from game code places the body there (it keeps its velocity).
//
// The body's mass sits at the object's origin; its inertia comes from the
// first collider on the same object (a body without one turns like a ball of
// diameter 1 and meets nothing). Colliders on objects below a body ride along
// with it and never push it.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/physics_component.h"

namespace gg {

struct RigidBodySettings {
  float mass = 1.0f;
  // Velocity fades at this rate per second: a constant force F reaches the
  // speed F / (mass * drag).
  float drag = 0.0f;
  // Angular velocity fades at this rate per second: a constant torque T
  // reaches the angular speed T / (inertia * angularDrag).
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved by its object only; pushes dynamic bodies and is never pushed.
  bool isKinematic = false;
  // Turns but never moves from its place, whatever hits it (a planet spun
  // about its centre).
  bool freezePosition = false;

  bool operator==(const RigidBodySettings&) const = default;
};

class RigidBody final : public PhysicsComponent<RigidBody> {
public:
  explicit RigidBody(RigidBodySettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "RigidBody"; }

  // Read by the physics at every step: change them freely.
  RigidBodySettings settings;

  // World units per second, as of the last step.
  glm::vec3 velocity() const { return velocity_; }
  // Radians per second about world axes, as of the last step.
  glm::vec3 angularVelocity() const { return angularVelocity_; }
  float angularSpeed() const { return glm::length(angularVelocity_); }
  // Takes effect from the next step.
  void setVelocity(glm::vec3 velocity);
  void setAngularVelocity(glm::vec3 angularVelocity);

  // Push and twist during the next step only, in world axes; several calls
  // add up.
  void addForce(glm::vec3 force) { force_ += force; }
  void addTorque(glm::vec3 torque) { torque_ += torque; }

  // The physics backend's side -------------------------------------------
  // What game code asked of the next step; taking it clears it.
  struct Push {
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
    bool velocitySet = false;        // then velocity() holds the new one
    bool angularVelocitySet = false; // then angularVelocity() does
  };
  Push takePush();
  // The body's motion after a step.
  void reportMotion(glm::vec3 velocity, glm::vec3 angularVelocity);

private:
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 force_{0.0f};
  glm::vec3 torque_{0.0f};
  bool velocitySet_ = false;
  bool angularVelocitySet_ = false;
};

} // namespace gg
