// The primitive meshes: closed, wound outwards, of the documented sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/gl/meshes.h"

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

// The outline leaves out what the inner ball hides, so a face cutting into
// it would leave a hole in the ink line.
TEST(Meshes, EverySolidHidesItsInnerBall) {
  for (const PrimitiveCase& solid : kSolids) {
    for (int detail = 0; detail < kMeshDetails; ++detail) {
      for (bool smooth : {false, true}) {
        SCOPED_TRACE(testing::Message() << solid.name << (smooth ? " smooth" : " flat") << ", detail " << detail);
        const float inner = innerReach(solid.primitive, MeshDetail(detail));
        if (solid.primitive == Primitive::Sphere) {
          EXPECT_EQ(inner, kSphereInnerReach[detail]);
        }
        if (inner == 0.0f) continue; // no ball to hide
        const MeshData mesh = buildMesh(solid.primitive, smooth, MeshDetail(detail));
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
          const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                          c = mesh.vertices[mesh.indices[i + 2]].position;
          EXPECT_GE(glm::dot(glm::normalize(glm::cross(b - a, c - a)), a), inner) << "triangle " << i / 3;
        }
      }
    }
  }
  EXPECT_EQ(innerReach(Primitive::Torus, MeshDetail::Fine), 0.0f) << "a torus has its hole at its centre";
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
