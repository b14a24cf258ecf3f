#include "race/sight_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object.h"
#include "platform/render/shape.h"

namespace gg {

namespace {

// Narrows [lo, hi] to the part of the segment a + t d that lies in the box of
// half sizes `half` round the origin; false when no part does.
bool clipToBox(glm::vec3 a, glm::vec3 d, glm::vec3 half, float& lo, float& hi) {
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-9f) {
      if (std::abs(a[k]) > half[k]) return false;
      continue;
    }
    float t0 = (-half[k] - a[k]) / d[k], t1 = (half[k] - a[k]) / d[k];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}

// Whether the segment a + t d, t in [lo, hi], comes within `radius` of the
// origin, measured along the axes `mask` keeps.
bool nearOrigin(glm::vec3 a, glm::vec3 d, glm::vec3 mask, float radius, float lo, float hi) {
  a *= mask;
  d *= mask;
  const float dd = glm::dot(d, d);
  const float t = dd > 0.0f ? std::clamp(-glm::dot(a, d) / dd, lo, hi) : lo;
  return glm::length(a + t * d) <= radius;
}

// Whether the segment a + t d, t in [0, 1], passes through the unit
// `primitive`.
bool crossesUnit(Primitive primitive, glm::vec3 a, glm::vec3 d) {
  float lo = 0.0f, hi = 1.0f;
  // The unit primitives' bounds (shape.h): a capsule is 2 tall, a torus's
  // tube 0.3 thick, a plane flat.
  switch (primitive) {
  case Primitive::Sphere:
    return nearOrigin(a, d, glm::vec3(1.0f), 0.5f, lo, hi);
  case Primitive::Cylinder:
  case Primitive::Cone:
    return clipToBox(a, d, glm::vec3(0.5f), lo, hi) && nearOrigin(a, d, {1.0f, 0.0f, 1.0f}, 0.5f, lo, hi);
  case Primitive::Capsule:
    return clipToBox(a, d, {0.5f, 1.0f, 0.5f}, lo, hi);
  case Primitive::Torus:
    return clipToBox(a, d, {0.5f, 0.15f, 0.5f}, lo, hi);
  case Primitive::Plane:
    return clipToBox(a, d, {0.5f, 1e-3f, 0.5f}, lo, hi);
  case Primitive::Box:
    return clipToBox(a, d, glm::vec3(0.5f), lo, hi);
  }
  return false;
}

} // namespace

glm::mat4 shapeToWorld(const Shape& shape) {
  return glm::scale(glm::translate(shape.object().localToWorld(), shape.settings.offset), shape.settings.size);
}

glm::vec3 shapeMiddle(const Shape& shape) { return glm::vec3(shapeToWorld(shape) * glm::vec4(0, 0, 0, 1)); }

bool crosses(const Shape& shape, glm::vec3 from, glm::vec3 to) { return crossesAny(shape, from, {&to, 1}); }

bool crossesAny(const Shape& shape, glm::vec3 from, std::span<const glm::vec3> to) {
  return crossesAny(shape, glm::inverse(shapeToWorld(shape)), from, to);
}

bool crossesAny(const Shape& shape, const glm::mat4& toUnit, glm::vec3 from, std::span<const glm::vec3> to) {
  const glm::vec3 a = glm::vec3(toUnit * glm::vec4(from, 1.0f));
  for (glm::vec3 end : to)
    if (crossesUnit(shape.settings.primitive, a, glm::vec3(toUnit * glm::vec4(end, 1.0f)) - a)) return true;
  return false;
}

} // namespace gg
