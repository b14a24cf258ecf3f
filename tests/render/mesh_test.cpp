// The primitive meshes: closed, wound outwards, of the documented sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "platform/gl/meshes.h"
#include "platform/render/ball_cover.h"
#include "platform/render/core_sight.h"

namespace gg {
namespace {

struct PrimitiveCase {
  Primitive primitive;
  const char* name;
  float volume;      // of the ideal solid; the low-poly mesh is a little smaller
  glm::vec3 extent;  // half size of its bounding box
};

constexpr float kPi = 3.14159265f;
const PrimitiveCase kSolids[] = {
    {Primitive::Box, "box", 1.0f, {0.5f, 0.5f, 0.5f}},
    {Primitive::Sphere, "sphere", kPi / 6.0f, {0.5f, 0.5f, 0.5f}},
    {Primitive::Capsule, "capsule", kPi / 4.0f + kPi / 6.0f, {0.5f, 1.0f, 0.5f}},
    {Primitive::Cylinder, "cylinder", kPi / 4.0f, {0.5f, 0.5f, 0.5f}},
    {Primitive::Cone, "cone", kPi / 12.0f, {0.5f, 0.5f, 0.5f}},
    {Primitive::Torus, "torus", 2.0f * kPi * kPi * 0.35f * 0.15f * 0.15f, {0.5f, 0.15f, 0.5f}},
};

// The divergence theorem: positive only when every face is wound outwards.
float signedVolume(const MeshData& mesh) {
  float volume = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return volume;
}

// How many more times each edge between two corners (by position) is
// crossed one way than the other: zero for every edge of a closed surface
// wound one way round; a hole or a flipped face leaves edges over.
std::map<std::tuple<long, long, long, long, long, long>, int> unmatchedEdges(const MeshData& mesh) {
  auto at = [&](uint16_t index) {
    const glm::vec3 p = mesh.vertices[index].position;
    return std::tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::tuple<long, long, long, long, long, long>, int> edges;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const auto a = at(mesh.indices[i + k]), b = at(mesh.indices[i + (k + 1) % 3]);
      if (a == b) continue; // a corner of a triangle of no area
      const auto key = a < b ? std::tuple_cat(a, b) : std::tuple_cat(b, a);
      if ((edges[key] += a < b ? 1 : -1) == 0) edges.erase(key);
    }
  }
  return edges;
}

// The coarser cuts lose more of the round solid between their facets.
constexpr float kLeastVolume[kMeshDetails] = {0.55f, 0.7f, 0.8f, 0.85f};

TEST(Meshes, EverySolidInEveryDetailIsClosedWoundOutwardsAndOfItsSize) {
  for (const PrimitiveCase& c : kSolids) {
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      for (bool smooth : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.name << (smooth ? " smooth" : " flat") << ", detail " << detail);
        const MeshData mesh = buildMesh(c.primitive, smooth, MeshDetail(detail));
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (uint16_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        EXPECT_EQ(unmatchedEdges(mesh).size(), 0u) << "edges open or crossed twice the same way";
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
          const glm::vec3 p = mesh.vertices[mesh.indices[i]].position, q = mesh.vertices[mesh.indices[i + 1]].position,
                          r = mesh.vertices[mesh.indices[i + 2]].position;
          EXPECT_GE(glm::length(glm::cross(q - p, r - p)), 1e-7f) << "triangle " << i / 3 << " has no area";
        }
        const float volume = signedVolume(mesh);
        EXPECT_GT(volume, c.volume * kLeastVolume[detail]);
        EXPECT_LT(volume, c.volume * 1.001f);
        glm::vec3 extent{0.0f};
        for (const MeshVertex& v : mesh.vertices) {
          extent = glm::max(extent, glm::abs(v.position));
          EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
          // The outline pushes out the same side the surface faces.
          EXPECT_GT(glm::dot(v.hull, v.normal), 0.0f);
        }
        EXPECT_NEAR(extent.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(extent.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(extent.z, c.extent.z, 1e-4f);
      }
    }
  }
}

TEST(Meshes, FlatFacesShareOneNormalAndSmoothOnesBlend) {
  const MeshData flat = buildMesh(Primitive::Sphere, false);
  for (size_t i = 0; i + 2 < flat.indices.size(); i += 3) {
    EXPECT_EQ(flat.vertices[flat.indices[i]].normal, flat.vertices[flat.indices[i + 1]].normal);
    EXPECT_EQ(flat.vertices[flat.indices[i]].normal, flat.vertices[flat.indices[i + 2]].normal);
  }
  // On a smooth sphere each normal points straight out from the centre.
  for (const MeshVertex& v : buildMesh(Primitive::Sphere, true).vertices)
    EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1.0f, 1e-4f);
}

// The nearest any point of the triangle abc comes to p.
float distanceToTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const glm::vec3 onPlane = p - glm::dot(p - a, n) * n;
  // Inside the triangle: straight down onto it.
  const auto side = [&](glm::vec3 from, glm::vec3 to) { return glm::dot(glm::cross(to - from, onPlane - from), n); };
  if (side(a, b) >= 0.0f && side(b, c) >= 0.0f && side(c, a) >= 0.0f) return std::abs(glm::dot(p - a, n));
  const auto toEdge = [&](glm::vec3 from, glm::vec3 to) {
    const float t = std::clamp(glm::dot(p - from, to - from) / glm::dot(to - from, to - from), 0.0f, 1.0f);
    return glm::distance(p, from + t * (to - from));
  };
  return std::min({toEdge(a, b), toEdge(b, c), toEdge(c, a)});
}

// How many times the closed mesh winds round p: 1 inside, 0 outside (the
// solid angles of its triangles seen from p, over the whole sphere's).
float windings(const std::vector<glm::vec3>& corners, glm::vec3 p) {
  float total = 0.0f;
  for (size_t i = 0; i + 2 < corners.size(); i += 3) {
    const glm::vec3 a = corners[i] - p, b = corners[i + 1] - p, c = corners[i + 2] - p;
    const float la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
    const float over = la * lb * lc + glm::dot(a, b) * lc + glm::dot(b, c) * la + glm::dot(c, a) * lb;
    total += 2.0f * std::atan2(glm::dot(a, glm::cross(b, c)), over);
  }
  return total / (4.0f * kPi);
}

// The shapes the inner core is tried in: as made, a thin pole, a flat disc
// and a squat one.
constexpr glm::vec3 kScales[] = {{1.0f, 1.0f, 1.0f}, {0.14f, 1.6f, 0.14f}, {1.6f, 0.12f, 1.6f}, {0.5f, 0.3f, 0.5f}};

// The outline leaves out what the inner core hides, so a face cutting into
// it would leave a hole in the ink line: for every primitive, cut and
// shape, the core's balls along every piece of its line lie inside the
// solid, clear of every face.
TEST(Meshes, EverySolidHidesItsInnerCore) {
  for (const PrimitiveCase& solid : kSolids) {
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      for (bool smooth : {false, true}) {
        for (glm::vec3 axes : kScales) {
          SCOPED_TRACE(testing::Message() << solid.name << (smooth ? " smooth" : " flat") << ", detail " << detail
                                          << ", scaled " << axes.x << " " << axes.y << " " << axes.z);
          if (solid.primitive == Primitive::Sphere) {
            EXPECT_EQ(innerReach(solid.primitive, MeshDetail(detail)), kSphereInnerReach[detail]);
          }
          ASSERT_GT(innerReach(solid.primitive, MeshDetail(detail)), 0.0f) << "every outlined solid has an inner core";
          const MeshData mesh = buildMesh(solid.primitive, smooth, MeshDetail(detail));
          std::vector<glm::vec3> corners;
          for (uint16_t index : mesh.indices) corners.push_back(mesh.vertices[index].position * axes);
          // Triangles' middles all round the solid pick every piece of the line.
          for (int round = 0; round < 32; ++round) {
            const float angle = 2.0f * kPi * (float(round) + 0.5f) / 32.0f;
            const InnerCore core = innerCore(solid.primitive, MeshDetail(detail), axes,
                                             {0.35f * std::cos(angle), 0.0f, 0.35f * std::sin(angle)});
            for (int along = 0; along <= 8; ++along) {
              const glm::vec3 centre = glm::mix(core.from, core.to, float(along) / 8.0f) * axes;
              ASSERT_NEAR(windings(corners, centre), 1.0f, 1e-3f) << "the core runs outside the solid";
              float clear = std::numeric_limits<float>::infinity();
              for (size_t i = 0; i + 2 < corners.size(); i += 3)
                clear = std::min(clear, distanceToTriangle(centre, corners[i], corners[i + 1], corners[i + 2]));
              ASSERT_GE(clear, core.radius) << "a face cuts into the core at " << centre.x << " " << centre.y << " "
                                            << centre.z;
            }
          }
        }
      }
    }
  }
}

// What the inner core buys, for every primitive in every cut whose hull's
// triangles have corners of their own (a flat mesh's, a planet's): the
// share of them whose three corners, moved out for the ink line, the solid
// hides behind its core, so the outline leaves them out; and the share
// that the ball round each triangle, tried as a whole, would leave out. Seen
// as the race sees a prop, from a little above and some way off, and as
// the runner sees the planet it stands on.
TEST(Meshes, TheOutlineLeavesOutWhatTheInnerCoreHides) {
  const struct {
    Primitive primitive;
    bool smooth; // a planet's facetted hull; else the flat mesh's own
    glm::vec3 eye;
    const char* name;
    float least; // of the share left out, in any cut
  } cases[] = {
      {Primitive::Box, false, {0.0f, 3.0f, 12.0f}, "box", 0.0f},
      {Primitive::Sphere, false, {0.0f, 3.0f, 12.0f}, "sphere", 0.02f},
      {Primitive::Capsule, false, {0.0f, 3.0f, 12.0f}, "capsule", 0.07f},
      {Primitive::Cylinder, false, {0.0f, 3.0f, 12.0f}, "cylinder", 0.0f},
      {Primitive::Cone, false, {0.0f, 3.0f, 12.0f}, "cone", 0.0f},
      {Primitive::Torus, false, {0.0f, 3.0f, 12.0f}, "torus", 0.0f},
      {Primitive::Sphere, true, {0.0f, 0.56f, 0.1f}, "planet underfoot", 0.5f},
      {Primitive::Sphere, true, {0.0f, 1.0f, 2.0f}, "planet off", 0.12f},
  };
  constexpr float kInk = 0.006f; // of the distance: the ink line's width
  for (const auto& c : cases) {
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      SCOPED_TRACE(testing::Message() << c.name << ", detail " << detail);
      const MeshData solid = buildMesh(c.primitive, c.smooth, MeshDetail(detail));
      const MeshData hull = c.smooth ? facetted(solid) : solid;
      int left = 0, byBall = 0, triangles = 0;
      for (size_t i = 0; i + 2 < hull.indices.size(); i += 3, ++triangles) {
        const glm::vec4 face = hull.vertices[hull.indices[i]].face;
        ASSERT_GT(face.w, 0.0f) << "the triangle has corners of its own";
        const InnerCore core = innerCore(c.primitive, MeshDetail(detail), glm::vec3(1.0f), glm::vec3(face));
        bool hidden = true;
        for (int k = 0; k < 3; ++k) {
          const MeshVertex& corner = hull.vertices[hull.indices[i + k]];
          EXPECT_EQ(corner.next, hull.vertices[hull.indices[i + (k + 1) % 3]].position);
          EXPECT_EQ(corner.after, hull.vertices[hull.indices[i + (k + 2) % 3]].position);
          const float ink = 1.01f * kInk * glm::distance(corner.position, c.eye);
          hidden = hidden && sightThroughCore(c.eye, corner.position, core.from, core.to, core.radius - ink);
        }
        left += hidden;
        const float reach = face.w + kInk * (glm::distance(glm::vec3(face), c.eye) + face.w);
        byBall += hiddenBehind(c.eye, glm::mix(core.from, core.to, 0.5f), core.radius, glm::vec3(face), 1.01f * reach);
      }
      EXPECT_GE(float(left) / float(triangles), c.least) << left << " of " << triangles;
      EXPECT_GE(left, byBall) << "the corners leave out no fewer than the ball round their triangle";
    }
  }
}

// A big box's ink hull: its faces' edges are the box's own hull's, so its
// outline is the same; the triangles that the outline's program leaves out
// (every corner, moved out for the ink line, seen through the box shrunk by
// that move) are hidden by the box all over, tried at points across each;
// and from the eyes a stage is seen from, most of the back of the hull,
// which the box hides, is left out. Eyes about the box's centre.
TEST(Meshes, ABigBoxsInkHullLeavesOutOnlyWhatTheBoxHides) {
  const struct {
    const char* name;
    glm::vec3 size, eye;
    float least, most; // of the area of the hull's back, left out
  } cases[] = {
      {"the select's stage", {24.0f, 0.5f, 10.0f}, {0.0f, 3.25f, 7.6f}, 0.7f, 1.0f},
      {"a stage from a corner", {24.0f, 0.5f, 10.0f}, {14.0f, 4.0f, 9.0f}, 0.65f, 1.0f},
      {"a crate up close", {2.0f, 2.0f, 2.0f}, {1.5f, 2.5f, 4.0f}, 0.75f, 1.0f},
      {"a stage from far off", {24.0f, 0.5f, 10.0f}, {0.0f, 3.0f, 60.0f}, 0.0f, 0.0f},
      {"the eye inside", {24.0f, 0.5f, 10.0f}, {0.0f, 0.1f, 0.0f}, 0.0f, 0.0f},
  };
  constexpr float kInk = 0.006f; // of the distance: the ink line's width
  constexpr float kInset = 0.06f;
  const MeshData hull = boxInkHull(kInset);
  std::map<std::tuple<long, long, long>, glm::vec3> hullAt;
  for (const MeshVertex& v : buildMesh(Primitive::Box, false).vertices)
    hullAt[{std::lround(v.position.x * 2.0f), std::lround(v.position.y * 2.0f), std::lround(v.position.z * 2.0f)}] = v.hull;
  for (const MeshVertex& v : hull.vertices) {
    const glm::vec3 nearest = glm::sign(v.position);
    EXPECT_EQ(v.hull, (hullAt[{long(nearest.x), long(nearest.y), long(nearest.z)}]))
        << "every corner moves as the box's own nearest corner";
    EXPECT_GT(v.face.w, 0.0f) << "every triangle has corners of its own";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 eye = c.eye / c.size; // in the unit box's own space
    // A corner as the outline's program moves it, in the unit box's space.
    const auto moved = [&](const MeshVertex& v) {
      const glm::vec3 world = v.position * c.size;
      return (world + glm::normalize(v.hull / c.size) * kInk * glm::distance(world, c.eye)) / c.size;
    };
    float back = 0.0f, left = 0.0f;
    for (size_t i = 0; i + 2 < hull.indices.size(); i += 3) {
      const glm::vec3 a = moved(hull.vertices[hull.indices[i]]), b = moved(hull.vertices[hull.indices[i + 1]]),
                      d = moved(hull.vertices[hull.indices[i + 2]]);
      const glm::vec3 area = glm::cross((b - a) * c.size, (d - a) * c.size);
      const bool facesAway = glm::dot(area, a * c.size - c.eye) > 0.0f;
      bool hidden = true;
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& corner = hull.vertices[hull.indices[i + k]];
        const float shrink = 1.01f * kInk * glm::distance(corner.position * c.size, c.eye);
        hidden = hidden && sightThroughBox(eye, corner.position, 0.5f - shrink / c.size);
      }
      if (facesAway) back += glm::length(area);
      if (!hidden) continue;
      EXPECT_TRUE(facesAway) << "triangle " << i / 3 << " is left out, but faces the eye";
      left += glm::length(area);
      for (float u = 0.0f; u <= 1.0f; u += 0.125f)
        for (float v = 0.0f; u + v <= 1.0f; v += 0.125f)
          EXPECT_TRUE(sightThroughBox(eye, a + u * (b - a) + v * (d - a), glm::vec3(0.5f)))
              << "triangle " << i / 3 << " is left out, but the box does not hide it at " << u << ", " << v;
    }
    EXPECT_GE(left / back, c.least);
    EXPECT_LE(left / back, c.most);
  }
}

TEST(Meshes, TheSightThroughABoxIsTriedOnEveryAxis) {
  const struct {
    glm::vec3 eye, point;
    bool through;
    const char* name;
  } cases[] = {
      {{0, 0, 5}, {0, 0, -5}, true, "straight through"},
      {{0, 0, 5}, {0, 0, 0.2f}, true, "to a point inside"},
      {{0, 0, 5}, {0, 0, 1}, false, "short of the box"},
      {{0, 0.6f, 5}, {0, 0.6f, -5}, false, "along the top, above it"},
      {{0, 0.4f, 5}, {0, 0.4f, -5}, true, "along the top, below it"},
      {{0, 0, 0}, {0, 0, -5}, false, "from inside"},
      {{3, 3, 3}, {-3, -3, -3}, true, "through the corners"},
      {{3, 3, 3}, {-3, -3, 2}, false, "past a corner"},
  };
  for (const auto& c : cases) EXPECT_EQ(sightThroughBox(c.eye, c.point, glm::vec3(0.5f)), c.through) << c.name;
  EXPECT_FALSE(sightThroughBox({0, 0, 5}, {0, 0, -5}, {0.5f, 0.0f, 0.5f})) << "a box of no height hides nothing";
}

TEST(Meshes, FlatTrianglesKnowTheBallRoundThem) {
  const MeshData flat = buildMesh(Primitive::Cone, false, MeshDetail::Coarse);
  for (size_t i = 0; i < flat.indices.size(); ++i) {
    const glm::vec4 ball = flat.vertices[flat.indices[i - i % 3]].face;
    EXPECT_EQ(flat.vertices[flat.indices[i]].face, ball) << "one ball for the whole triangle";
    EXPECT_GT(ball.w, 0.0f);
    EXPECT_LE(glm::distance(flat.vertices[flat.indices[i]].position, glm::vec3(ball)), ball.w + 1e-6f);
  }
}

TEST(Meshes, FacettedTrianglesKeepTheirCornersAndKnowTheBallRoundThem) {
  const MeshData shared = buildMesh(Primitive::Sphere, true, MeshDetail::Medium);
  const MeshData apart = facetted(shared);
  ASSERT_EQ(apart.indices.size(), shared.indices.size());
  EXPECT_EQ(apart.vertices.size(), apart.indices.size()) << "every corner its own";
  for (size_t i = 0; i < apart.indices.size(); ++i) {
    const MeshVertex& was = shared.vertices[shared.indices[i]];
    const MeshVertex& is = apart.vertices[apart.indices[i]];
    EXPECT_EQ(is.position, was.position);
    EXPECT_EQ(is.normal, was.normal);
    EXPECT_EQ(is.hull, was.hull);
    const glm::vec4 ball = apart.vertices[apart.indices[i - i % 3]].face;
    EXPECT_EQ(is.face, ball) << "one ball for the whole triangle";
    EXPECT_LE(glm::distance(is.position, glm::vec3(ball)), ball.w + 1e-6f);
  }
}

TEST(Meshes, ThePlaneFacesUp) {
  const MeshData plane = buildMesh(Primitive::Plane, false);
  ASSERT_EQ(plane.indices.size(), 6u);
  const glm::vec3 a = plane.vertices[plane.indices[0]].position, b = plane.vertices[plane.indices[1]].position,
                  c = plane.vertices[plane.indices[2]].position;
  EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
}

} // namespace
} // namespace gg
