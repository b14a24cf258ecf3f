#include "platform/gl/meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace gg {

namespace {

constexpr float kTau = 6.2831853f;

// Cuts of one detail: around the y axis, pole to pole of a sphere (even, so
// a capsule splits at the equator), and round a torus's tube (a multiple of
// four, so the tube reaches its full height). Each keeps the flat of a
// facet within about a pixel of the true curve at the sizes on screen it is
// drawn at.
struct Cuts {
  int segments, rings, tube;
};
constexpr Cuts kCuts[kMeshDetails] = {{8, 4, 4}, {8, 6, 8}, {12, 8, 8}, {16, 10, 8}};

// A point of a profile turned about the y axis: radius, height, and the
// outward normal in the (radius, height) plane.
struct ProfilePoint {
  float radius, y, normalRadius, normalY;
};

// Turns a profile, listed from bottom to top, about the y axis.
MeshData lathe(const std::vector<ProfilePoint>& profile, int segments) {
  MeshData mesh;
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      const float angle = kTau * float(j) / float(segments);
      const float c = std::cos(angle), s = std::sin(angle);
      const glm::vec3 normal = glm::normalize(glm::vec3(p.normalRadius * c, p.normalY, p.normalRadius * s));
      mesh.vertices.push_back({{p.radius * c, p.y, p.radius * s}, normal, normal});
    }
  }
  const int ring = segments + 1;
  for (int i = 0; i + 1 < int(profile.size()); ++i) {
    for (int j = 0; j < segments; ++j) {
      const auto a = uint16_t(i * ring + j), b = uint16_t(i * ring + j + 1);
      const auto c = uint16_t((i + 1) * ring + j + 1), d = uint16_t((i + 1) * ring + j);
      mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
    }
  }
  return mesh;
}

MeshData sphere(float stretch, Cuts cuts) {
  // `stretch` splits the sphere at its equator and moves the halves apart:
  // 0 gives a sphere, 0.5 a capsule of height 2.
  const int rings = cuts.rings;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float a = -kTau / 4.0f + kTau / 2.0f * float(i) / float(rings);
    const float r = 0.5f * std::cos(a), y = 0.5f * std::sin(a);
    if (stretch > 0.0f && i == rings / 2) {
      profile.push_back({r, y - stretch, std::cos(a), std::sin(a)});
      profile.push_back({r, y + stretch, std::cos(a), std::sin(a)});
      continue;
    }
    profile.push_back({r, y + (i < rings / 2 ? -stretch : stretch), std::cos(a), std::sin(a)});
  }
  return lathe(profile, cuts.segments);
}

MeshData cylinder(Cuts cuts) {
  return lathe({{0.0f, -0.5f, 0.0f, -1.0f},
                {0.5f, -0.5f, 0.0f, -1.0f},
                {0.5f, -0.5f, 1.0f, 0.0f},
                {0.5f, 0.5f, 1.0f, 0.0f},
                {0.5f, 0.5f, 0.0f, 1.0f},
                {0.0f, 0.5f, 0.0f, 1.0f}},
               cuts.segments);
}

MeshData cone(Cuts cuts) {
  // The side rises 1 over a run of 0.5, so its normal leans (1, 0.5).
  return lathe({{0.0f, -0.5f, 0.0f, -1.0f},
                {0.5f, -0.5f, 0.0f, -1.0f},
                {0.5f, -0.5f, 1.0f, 0.5f},
                {0.0f, 0.5f, 1.0f, 0.5f}},
               cuts.segments);
}

MeshData torus(Cuts cuts) {
  const int tube = cuts.tube;
  constexpr float ring = kTorusRing, thickness = 0.15f;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= tube; ++i) {
    const float a = kTau * float(i) / float(tube);
    profile.push_back({ring + thickness * std::cos(a), thickness * std::sin(a), std::cos(a), std::sin(a)});
  }
  return lathe(profile, cuts.segments);
}

// One square face per entry: normal n, and axes u, v with u x v = n.
MeshData faces(const std::vector<std::tuple<glm::vec3, glm::vec3, glm::vec3>>& sides, float depth) {
  MeshData mesh;
  for (const auto& [n, u, v] : sides) {
    const auto base = uint16_t(mesh.vertices.size());
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      mesh.vertices.push_back({n * depth + (u * corner.x + v * corner.y) * 0.5f, n, n});
    mesh.indices.insert(mesh.indices.end(),
                        {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
  }
  return mesh;
}

MeshData box() {
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  return faces({{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}}, 0.5f);
}

MeshData plane() { return faces({{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, 0.0f); }

MeshData build(Primitive primitive, Cuts cuts) {
  switch (primitive) {
  case Primitive::Box: return box();
  case Primitive::Sphere: return sphere(0.0f, cuts);
  case Primitive::Capsule: return sphere(0.5f, cuts);
  case Primitive::Cylinder: return cylinder(cuts);
  case Primitive::Cone: return cone(cuts);
  case Primitive::Torus: return torus(cuts);
  case Primitive::Plane: return plane();
  }
  return {};
}

// Every vertex at one position gets the same outline direction, so the
// inflated hull has no cracks along hard edges.
void weldHullNormals(MeshData& mesh) {
  auto key = [](glm::vec3 p) {
    return std::tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::tuple<long, long, long>, glm::vec3> sums;
  for (const MeshVertex& v : mesh.vertices) sums[key(v.position)] += v.normal;
  for (MeshVertex& v : mesh.vertices) {
    const glm::vec3 sum = sums[key(v.position)];
    v.hull = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
  }
}

// Twice the area of the triangle, along its outward normal.
glm::vec3 areaNormal(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  return glm::cross(b.position - a.position, c.position - a.position);
}

bool hasArea(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  return glm::length(areaNormal(a, b, c)) >= 1e-7f;
}

// The lathe leaves triangles of no area at the poles and the middles of the
// caps; they draw nothing, but the software renderer still sets each one up.
void dropEmptyTriangles(MeshData& mesh) {
  std::vector<uint16_t> kept;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint16_t* corners = &mesh.indices[i];
    if (hasArea(mesh.vertices[corners[0]], mesh.vertices[corners[1]], mesh.vertices[corners[2]]))
      kept.insert(kept.end(), corners, corners + 3);
  }
  mesh.indices = std::move(kept);
}

// The ball round the triangle: centre in xyz, radius in w.
glm::vec4 ballRound(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
  float radius = 0.0f;
  for (const MeshVertex* corner : {&a, &b, &c}) radius = std::max(radius, glm::distance(corner->position, middle));
  return glm::vec4(middle, radius);
}

// One vertex per triangle corner with the triangle's own normal and ball;
// triangles of no area (at the poles and the seams of the lathe) are dropped.
MeshData flatten(const MeshData& smooth) {
  MeshData flat;
  for (size_t i = 0; i + 2 < smooth.indices.size(); i += 3) {
    const MeshVertex& a = smooth.vertices[smooth.indices[i]];
    const MeshVertex& b = smooth.vertices[smooth.indices[i + 1]];
    const MeshVertex& c = smooth.vertices[smooth.indices[i + 2]];
    if (!hasArea(a, b, c)) continue;
    const glm::vec3 face = glm::normalize(areaNormal(a, b, c));
    const glm::vec4 ball = ballRound(a, b, c);
    const MeshVertex* corners[] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
      flat.indices.push_back(uint16_t(flat.vertices.size()));
      flat.vertices.push_back({corners[k]->position, face, corners[k]->hull, ball, corners[(k + 1) % 3]->position,
                               corners[(k + 2) % 3]->position});
    }
  }
  return flat;
}

} // namespace

MeshData facetted(const MeshData& mesh) {
  MeshData apart;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex* corners[] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                   &mesh.vertices[mesh.indices[i + 2]]};
    const glm::vec4 ball = ballRound(*corners[0], *corners[1], *corners[2]);
    for (int k = 0; k < 3; ++k) {
      apart.indices.push_back(uint16_t(apart.vertices.size()));
      apart.vertices.push_back(*corners[k]);
      apart.vertices.back().face = ball;
      apart.vertices.back().next = corners[(k + 1) % 3]->position;
      apart.vertices.back().after = corners[(k + 2) % 3]->position;
    }
  }
  return apart;
}

MeshData boxInkHull(float inset) {
  MeshData solid = box();
  weldHullNormals(solid);
  MeshData rings;
  // faces() puts each face's four corners in turn round it, counter-clockwise
  // seen from outside.
  for (size_t face = 0; face < solid.vertices.size(); face += 4) {
    const auto base = uint16_t(rings.vertices.size());
    const glm::vec3 middle = solid.vertices[face].normal * 0.5f;
    for (size_t k = 0; k < 4; ++k) rings.vertices.push_back(solid.vertices[face + k]);
    for (size_t k = 0; k < 4; ++k) {
      MeshVertex inner = solid.vertices[face + k];
      inner.position = glm::mix(inner.position, middle, 2.0f * inset);
      rings.vertices.push_back(inner);
    }
    for (uint16_t k = 0; k < 4; ++k) {
      const auto outer = uint16_t(base + k), nextOuter = uint16_t(base + (k + 1) % 4);
      rings.indices.insert(rings.indices.end(), {outer, nextOuter, uint16_t(nextOuter + 4), outer,
                                                 uint16_t(nextOuter + 4), uint16_t(outer + 4)});
    }
    rings.indices.insert(rings.indices.end(), {uint16_t(base + 4), uint16_t(base + 5), uint16_t(base + 6),
                                               uint16_t(base + 4), uint16_t(base + 6), uint16_t(base + 7)});
  }
  return facetted(rings);
}

float innerReach(Primitive primitive, MeshDetail detail) {
  const Cuts cuts = kCuts[size_t(detail)];
  switch (primitive) {
  case Primitive::Box: return 0.49f;
  // The capsule's and the cylinder's round sides are cut as the sphere's
  // or finer, and their ends lie further out.
  case Primitive::Sphere:
  case Primitive::Capsule:
  case Primitive::Cylinder: return kSphereInnerReach[size_t(detail)];
  // The side rises 1 over a run of 0.5 to the tip: 0.224 from the centre
  // where round, a little less where cut.
  case Primitive::Cone: return 0.2f;
  // The tube, 0.15 round, is cut flat between its cuts round itself, and a
  // straight piece between two cuts round the ring is narrower in its
  // middle, where the ring's outer side comes in as much as its inner.
  case Primitive::Torus:
    return 0.98f * 0.15f * std::cos(kTau / 2.0f / float(cuts.tube)) * std::cos(kTau / 2.0f / float(cuts.segments));
  case Primitive::Plane: break;
  }
  return 0.0f;
}

CoreLine coreLine(Primitive primitive, MeshDetail detail) {
  switch (primitive) {
  // Between the centres of the round ends.
  case Primitive::Capsule: return {.halfLength = 0.5f};
  // The core keeps its radius from either flat end.
  case Primitive::Cylinder: return {.halfLength = 0.5f, .endGiveUp = 1.01f};
  case Primitive::Torus: return {.ring = kTorusRing, .ringStep = kTau / float(kCuts[size_t(detail)].segments)};
  case Primitive::Box:
  case Primitive::Sphere:
  case Primitive::Cone:
  case Primitive::Plane: break;
  }
  return {};
}

InnerCore innerCore(Primitive primitive, MeshDetail detail, glm::vec3 axes, glm::vec3 middle) {
  const CoreLine line = coreLine(primitive, detail);
  const float radius = innerReach(primitive, detail) * std::min({axes.x, axes.y, axes.z});
  const float half = std::max(0.0f, line.halfLength - line.endGiveUp * radius / axes.y);
  // Round a ring, the straight piece between the cuts either side of the
  // middle; nothing round elsewhere.
  const float step = std::max(line.ringStep, 1e-6f);
  const float cut = std::floor(std::atan2(middle.z, middle.x) / step) * step;
  const auto onRing = [&](float angle) { return glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * line.ring; };
  return {onRing(cut) - glm::vec3(0.0f, half, 0.0f), onRing(cut + step) + glm::vec3(0.0f, half, 0.0f), radius};
}

MeshData buildMesh(Primitive primitive, bool smooth, MeshDetail detail) {
  MeshData mesh = build(primitive, kCuts[int(detail)]);
  weldHullNormals(mesh);
  if (!smooth) return flatten(mesh);
  dropEmptyTriangles(mesh);
  return mesh;
}

float widestCorners(const MeshData& mesh) {
  float widest = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3 a = glm::normalize(mesh.vertices[mesh.indices[i + k]].position);
      const glm::vec3 b = glm::normalize(mesh.vertices[mesh.indices[i + (k + 1) % 3]].position);
      widest = std::max(widest, std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    }
  }
  return widest;
}

} // namespace gg
