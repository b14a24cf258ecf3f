#pragma once
// What the inner core of a shape hides: a piece of line inside the solid
// swept by a ball (a point's ball, a capsule), so the solid hides whatever a
// sight line reaches only through it. The outline's program asks the same
// of each corner of an ink line's triangle, and leaves out a triangle whose
// corners are all hidden so: what lies behind a convex body from the eye
// makes a convex region with it, so the whole triangle is hidden too.
#include <glm/glm.hpp>

namespace gg {

// Whether the sight line from `eye` to `point` passes closer than `radius`
// to the piece of line from `from` to `to` (a point where they are one), so
// that it enters the swept ball before it reaches `point`, which lies
// outside that ball. False for an eye inside it.
bool sightThroughCore(glm::vec3 eye, glm::vec3 point, glm::vec3 from, glm::vec3 to, float radius);

// Whether the sight line from `eye` to `point` passes through the box of
// `half` size round the origin before it reaches `point`: a box's own core
// is the box, shrunk by how far the ink line moves a corner. False for an
// eye inside the box, or a box of no size on some axis.
bool sightThroughBox(glm::vec3 eye, glm::vec3 point, glm::vec3 half);

} // namespace gg
