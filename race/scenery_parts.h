#pragma once
// The race scenery's animals and props are tables of parts: coloured shapes,
// each on one joint of its model (the model itself, or a body and a head
// that an animator moves).
#include <span>

#include <glm/glm.hpp>

#include "platform/render/shape.h"

namespace gg {

class Object;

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
