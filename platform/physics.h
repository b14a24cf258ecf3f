#pragma once
// The physics world the engine steps at the fixed rate.
//
// Rigid bodies, colliders and constant forces are components on scene
// objects; while live they are known to the world (they join when they go
// live and leave when they stop being live). Each step the world reads their
// settings, moves the bodies, writes each body's pose back into its object
// and tells trigger volumes who came and went through Scene::triggerEnter/
// Exit. Game code never sees what library does the work.
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/glm.hpp>

namespace gg {

class Collider;
class Component;
class ConstantForce;
class Object;
class RigidBody;
class Scene;

// Collision layers: a collider sits on one layer (0..31) and names the layers
// it reaches. Two colliders meet, as solids or as trigger volume and visitor,
// only when each reaches the other's layer.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask layerBit(int layer) { return LayerMask{1} << layer; }

// A ray in world space; the direction need not be of unit length.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct RayHit {
  Object* object = nullptr; // the object of the collider hit
  glm::vec3 point{0.0f};    // world space
  glm::vec3 normal{0.0f};   // the surface's outward normal there
  float distance = 0.0f;    // from the ray's origin, in world units
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class Physics {
public:
  virtual ~Physics() = default;
  // One fixed step of `seconds` for the bodies of `scene`; trigger volumes of
  // `scene` hear of every visitor that came or went during the step.
  virtual void step(Scene& scene, double seconds) = 0;
  // The scene is going: drop everything that belonged to it.
  virtual void clear() = 0;

  // The nearest collider along `ray` within `maxDistance`, trigger volumes
  // included, on the layers of `layers`; colliders stand where their objects
  // are now.
  virtual std::optional<RayHit> raycast(const Ray& ray, float maxDistance = kUnlimited,
                                        LayerMask layers = kAllLayers) = 0;

  // Components join while live and leave when they stop being live; they
  // call these themselves.
  virtual void add(RigidBody& body) = 0;
  virtual void remove(RigidBody& body) = 0;
  virtual void add(Collider& collider) = 0;
  virtual void remove(Collider& collider) = 0;
  virtual void add(ConstantForce& force) = 0;
  virtual void remove(ConstantForce& force) = 0;
};

// The physics of the engine that runs `component`'s scene; nullptr when the
// engine has none.
Physics* physicsOf(const Component& component);

} // namespace gg
