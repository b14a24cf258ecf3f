#pragma once
// Whether a drawn shape stands on a line of sight: each shape is taken at
// its own primitive's bounds (a sphere as the ball it is, a cylinder or cone
// as its round column, the others as their boxes), so a shape that comes
// near the line without crossing it does not count.
#include <span>

#include <glm/glm.hpp>

namespace gg {

class Shape;

// The map from the shape's unit primitive to the world, as it is drawn.
glm::mat4 shapeToWorld(const Shape& shape);
// The middle of the shape in the world.
glm::vec3 shapeMiddle(const Shape& shape);
// Whether the segment from `from` to `to` (world space) passes through the
// shape.
bool crosses(const Shape& shape, glm::vec3 from, glm::vec3 to);
// Whether any segment from `from` to one of `to` passes through the shape.
bool crossesAny(const Shape& shape, glm::vec3 from, std::span<const glm::vec3> to);
// The same with the map from the world to the shape's unit primitive (the
// inverse of shapeToWorld) already known.
bool crossesAny(const Shape& shape, const glm::mat4& toUnit, glm::vec3 from, std::span<const glm::vec3> to);

} // namespace gg
