#pragma once
// What a camera can see: the six planes round its view. Shapes wholly outside
// are not drawn, so the software renderer spends no vertex work on scenery
// behind the camera or off the sides of the screen.
#include <array>

#include <glm/glm.hpp>

namespace gg {

class ViewFrustum {
public:
  // The view of `viewProjection` (projection times view).
  explicit ViewFrustum(const glm::mat4& viewProjection);
  // Whether any part of the ball at `centre` with `radius` may be seen.
  bool mayShow(glm::vec3 centre, float radius) const;

private:
  std::array<glm::vec4, 6> planes_; // unit inward normal in xyz, offset in w
};

} // namespace gg
