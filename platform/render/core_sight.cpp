#include "platform/render/core_sight.h"

#include <algorithm>

namespace gg {

bool sightThroughCore(glm::vec3 eye, glm::vec3 point, glm::vec3 from, glm::vec3 to, float radius) {
  if (radius <= 0.0f) return false;
  // The nearest points of the sight line and of the piece, each within its
  // ends: any pair found is at least as far apart as the nearest, so the
  // answer errs only towards false.
  const glm::vec3 sight = point - eye, piece = to - from, start = eye - from;
  const float ss = glm::dot(sight, sight), sp = glm::dot(sight, piece), pp = std::max(glm::dot(piece, piece), 1e-12f);
  const float sw = glm::dot(sight, start), pw = glm::dot(piece, start);
  const glm::vec3 eyeGap = start - std::clamp(pw / pp, 0.0f, 1.0f) * piece;
  if (glm::dot(eyeGap, eyeGap) <= radius * radius) return false;
  float s = std::clamp((sp * pw - pp * sw) / std::max(ss * pp - sp * sp, 1e-12f), 0.0f, 1.0f);
  const float t = std::clamp((sp * s + pw) / pp, 0.0f, 1.0f);
  s = std::clamp((sp * t - sw) / std::max(ss, 1e-12f), 0.0f, 1.0f);
  const glm::vec3 gap = start + s * sight - t * piece;
  return glm::dot(gap, gap) < radius * radius;
}

bool sightThroughBox(glm::vec3 eye, glm::vec3 point, glm::vec3 half) {
  if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return false;
  // Where the sight enters and leaves each pair of faces' slab; along a
  // slab it never crosses, at a huge distance either side, or to one side
  // of the sight where it runs outside the slab.
  const glm::vec3 sight = point - eye;
  const glm::vec3 across = 1.0f / glm::mix(sight, glm::vec3(1e-20f), glm::equal(sight, glm::vec3(0.0f)));
  const glm::vec3 near = (-half - eye) * across, far = (half - eye) * across;
  const glm::vec3 enters = glm::min(near, far), leaves = glm::max(near, far);
  const float enter = std::max({enters.x, enters.y, enters.z});
  const float leave = std::min({leaves.x, leaves.y, leaves.z});
  return enter > 0.0f && enter <= leave && enter < 1.0f;
}

} // namespace gg
