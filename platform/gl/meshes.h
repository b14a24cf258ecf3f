#pragma once
// Low-poly meshes of the unit primitives (see platform/render/shape.h for
// their sizes), built in code. Pure CPU work: no GL calls here.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/shape.h"

namespace gg {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal; // for shading: per face when flat, per vertex when smooth
  glm::vec3 hull;   // for the outline: the average normal of every vertex at this position, so the inflated hull stays closed
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices; // triangles, counter-clockwise seen from outside
};

// How finely the round primitives are cut: a shape small on screen needs
// fewer triangles to look round, and each tiny triangle costs the software
// renderer nearly as much as a big one.
enum class MeshDetail { Coarse, Medium, Fine };
constexpr int kMeshDetails = 3;

// How far from its centre every face of a unit sphere's mesh lies, in every
// detail: the facets cut inside the round surface, so the mesh hides at
// least the ball of this radius.
constexpr float kSphereInnerReach = 0.44f;

MeshData buildMesh(Primitive primitive, bool smooth, MeshDetail detail = MeshDetail::Fine);

} // namespace gg
