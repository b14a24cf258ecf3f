#pragma once
// The race scenery's animals and props are tables of parts: coloured shapes,
// each on one joint of its model (the model itself, or a body and a head
// that an animator moves).
#include <span>

#include <glm/glm.hpp>

#include "platform/render/shape.h"

namespace gg {

class Object;

// The wood of the scenery's crates.
namespace scenery_colours {
inline constexpr glm::vec4 kCrate{0.80f, 0.58f, 0.32f, 1.0f};
inline constexpr glm::vec4 kPlank{0.58f, 0.38f, 0.18f, 1.0f};
} // namespace scenery_colours

struct SceneryPart {
  int joint; // index into the joints the model is built on
  Primitive primitive;
  glm::vec4 colour;
  glm::vec3 offset;
  glm::vec3 size;
  bool outline = true;
};

// Adds every part's shape to its joint.
void addParts(std::span<const SceneryPart> parts, std::span<Object* const> joints);

} // namespace gg
