#pragma once
// What a solid ball (a planet) hides from the eye: whatever lies wholly
// behind it. Shapes there are not drawn, so the far side of the planet and
// the scenery standing on it cost the software renderer nothing.
#include <glm/glm.hpp>

namespace gg {

// Whether the ball at `centre` with `radius` is hidden from `eye` by the
// solid ball at `solidCentre` with `solidRadius`. Errs towards false: a ball
// partly in front of the solid's rim, or seen from inside the solid, shows.
bool hiddenBehind(glm::vec3 eye, glm::vec3 solidCentre, float solidRadius, glm::vec3 centre, float radius);

} // namespace gg
