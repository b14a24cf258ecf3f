#pragma once
// A solid part of a 3D model, built from a low-poly primitive in code. An
// object may carry several shapes, one per coloured part (a planet and its
// ring, a body and its eyes); each is placed in the object's local space.
//
// Unit primitives, before `size`: a box of 1 x 1 x 1; a sphere of diameter
// 1; a capsule of diameter 1 and height 2 along y; a cylinder and a cone of
// diameter 1 and height 1 along y (the cone's tip up); a torus around y,
// 1 across, with a tube 0.3 thick; a plane of 1 x 1 facing +y.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/component.h"

namespace gg {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane };

struct ShapeSettings {
  Primitive primitive = Primitive::Box;
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f}; // alpha below 1: see-through, drawn over the solid shapes without an outline
  glm::vec3 offset{0.0f}; // from the object's origin, in its local space
  glm::vec3 size{1.0f};   // scales the unit primitive
  bool smooth = false;    // smooth normals; otherwise one flat colour per face
  bool outline = true;    // the comic ink line around the silhouette (planes have none)
};

class Shape final : public Component {
public:
  explicit Shape(ShapeSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "Shape"; }
  ShapeSettings settings;
};

} // namespace gg
