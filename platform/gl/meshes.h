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
  // Where each triangle has corners of its own (flat meshes, and see
  // facetted()): the ball round this corner's triangle, centre in xyz and
  // radius in w; else zero.
  glm::vec4 face{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices; // triangles, counter-clockwise seen from outside
};

// How finely the round primitives are cut: a shape small on screen needs
// fewer triangles to look round, and each tiny triangle costs the software
// renderer nearly as much as a big one. A tiny shape is a few pixels
// across: a star in the sky, a prop far down the track.
enum class MeshDetail { Tiny, Coarse, Medium, Fine };
constexpr int kMeshDetails = 4;

// How far from its centre every face of a unit sphere's mesh lies, by
// detail: the facets cut inside the round surface, so the mesh hides at
// least the ball of this radius.
constexpr float kSphereInnerReach[kMeshDetails] = {0.431f, 0.445f, 0.472f, 0.483f};

// The same for every primitive: the radius of the ball about its centre
// that every face of its unit mesh keeps clear of, so the solid hides it
// for certain; 0 for one with no such ball.
float innerReach(Primitive primitive, MeshDetail detail);

MeshData buildMesh(Primitive primitive, bool smooth, MeshDetail detail = MeshDetail::Fine);

// The widest angle, seen from the mesh's centre, between two corners of one
// of its triangles: how far round from a corner its neighbours may lie.
float widestCorners(const MeshData& mesh);

// The same triangles, each with corners of its own that know the ball round
// it, so a shader can keep or drop a whole triangle at once (the outline of
// a planet drops the back of its hull, which the planet itself hides).
MeshData facetted(const MeshData& mesh);

} // namespace gg
