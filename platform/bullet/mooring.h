#pragma once
// Where a collider sits relative to the body that carries it through a step
// (the planet under a scoring zone), or relative to the world when nothing
// carries it. Worked out once and kept while the objects between the
// collider and its carrier stay as they were, so sixty zones riding on a
// spinning planet cost a glance each per step rather than a walk up their
// parents.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/bullet/pose.h"

namespace gg {

class Object;

// The objects moved by bodies, sorted, each with its body's number.
using Carriers = std::span<const std::pair<const Object*, int>>;

class Mooring {
public:
  // Whether the kept place still holds for the collider on `object`; a new
  // `generation` of carriers (a body came, went, stopped moving or had its
  // parents or scales changed) ends it. `untouched`: no object but the
  // carriers was placed since the last look, so none needs a glance.
  bool holds(uint32_t generation, bool untouched);
  // Works out afresh which body carries the collider at `centre` on
  // `object`, and its world pose; the caller then sets `relative`.
  Pose moor(const Object& object, glm::vec3 centre, Carriers carriers, uint32_t generation);

  int carrier = -1;  // the carrying body's number, or -1
  Pose relative;     // the collider's pose in the carrier's frame (or the world's)

private:
  // One object below the carrier (or up to the root, when nothing carries
  // the collider), as it stood when the place was worked out.
  struct Link {
    const Object* object = nullptr;
    const Object* parent = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    uint32_t placings = 0; // the object's count of placings it was checked at
  };
  static constexpr int kMostLinks = 6; // deeper chains are worked out every step

  std::array<Link, kMostLinks> links_{};
  int count_ = 0;
  uint32_t generation_ = 0;
  bool kept_ = false;
};

// The parents and scales from a carrying body's object up to the root: they
// move what the body carries in ways its pose does not tell.
class CarrierChain {
public:
  // Whether any changed since the last look at the chain of `carrier`.
  bool changed(const Object& carrier);

private:
  struct Link {
    const Object* object = nullptr;
    const Object* parent = nullptr;
    glm::vec3 scale{1.0f};
    bool operator==(const Link&) const = default;
  };
  std::vector<Link> links_;
};

} // namespace gg
