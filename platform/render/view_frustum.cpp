#include "platform/render/view_frustum.h"

namespace gg {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
  // A point is in view where -w <= x, y, z <= w in clip space: each bound is
  // the last row plus or minus one of the others.
  const glm::mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[size_t(axis * 2)] = rows[3] + rows[axis];
    planes_[size_t(axis * 2 + 1)] = rows[3] - rows[axis];
  }
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::mayShow(glm::vec3 centre, float radius) const {
  for (const glm::vec4& plane : planes_)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

} // namespace gg
