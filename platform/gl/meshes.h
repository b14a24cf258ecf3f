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
  // radius in w, and the triangle's next two corners round from this one;
  // else zero.
  glm::vec4 face{0.0f};
  glm::vec3 next{0.0f}, after{0.0f};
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

// The radius of the ring that a torus's tube follows.
constexpr float kTorusRing = 0.35f;

// The same for every primitive: the radius, over its shortest axis, of the
// ball swept along its inner core (see CoreLine) that every face of its
// mesh keeps clear of, so the solid hides it for certain; 0 for one with
// none (a plane).
float innerReach(Primitive primitive, MeshDetail detail);

// The line inside a primitive's unit mesh that its inner core follows: a
// point at the centre (all 0), a piece of the y axis (a capsule's, a
// cylinder's), or the straight pieces of a torus's ring between two of its
// cuts round the y axis.
struct CoreLine {
  float halfLength = 0.0f; // of the piece of the y axis
  float endGiveUp = 0.0f;  // times the core's radius over the y axis's scale, off each end (a flat end's)
  float ring = 0.0f;       // radius of the ring in the xz plane
  float ringStep = 0.0f;   // angle between two cuts round it
};
CoreLine coreLine(Primitive primitive, MeshDetail detail);

// The inner core that an outline triangle of a shape of `primitive` with
// `detail`, scaled by `axes`, is tried against, where the triangle's middle
// is `middle` (in the unit mesh): the ends of its piece of line, in the unit
// mesh, and its radius in the scaled shape's measure (the inner reach times
// the shortest axis). The outline's program works out the same.
struct InnerCore {
  glm::vec3 from, to;
  float radius;
};
InnerCore innerCore(Primitive primitive, MeshDetail detail, glm::vec3 axes, glm::vec3 middle);

MeshData buildMesh(Primitive primitive, bool smooth, MeshDetail detail = MeshDetail::Fine);

// The widest angle, seen from the mesh's centre, between two corners of one
// of its triangles: how far round from a corner its neighbours may lie.
float widestCorners(const MeshData& mesh);

// The same triangles, each with corners of its own that know the ball round
// it and the triangle's other corners, so a shader can keep or drop a whole
// triangle at once (the outline drops the back of a hull, which the shape's
// solid itself hides).
MeshData facetted(const MeshData& mesh);

// The unit box's ink hull for a box big on screen, whose own hull's back
// faces are drawn over the whole box and hidden by it nearly everywhere:
// each face a middle and a ring of four strips round it, `inset` of the
// face's size wide, every triangle with corners of its own (see
// facetted()). Its faces' edges are those of the box's own hull, and each
// middle corner moves out for the ink line as its face's nearest corner
// does, so what shows of it is the box's own ink line; a middle that the box
// hides from the eye is left out.
MeshData boxInkHull(float inset);

} // namespace gg
