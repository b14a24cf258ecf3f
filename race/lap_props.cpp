/*
 * Builds six pieces of trackside scenery from simple shapes, driven by one table. Each row pairs a
 * name and a place with a shape builder and the LapManagement field that will hold the result. The
 * loop at the end creates the object under the planet, so it turns with it, then places it, builds
 * it, hides it and stores its pointer.
 */
#include "race/lap_props.h"

#include "platform/render/palette.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/lap_management.h"
#include "race/planet.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

using L = LapManagement;

constexpr glm::vec4 kWood{0.62f, 0.40f, 0.22f, 1.0f};
constexpr glm::vec4 kTin{0.70f, 0.74f, 0.80f, 1.0f};
constexpr glm::vec4 kCrater{0.52f, 0.36f, 0.24f, 1.0f}; // scorched earth
constexpr glm::vec4 kJug{0.86f, 0.52f, 0.30f, 1.0f};

void bucketByGate(Object& prop) {
  // Offsets are shape centres and the prop's origin is at ground level: a post 0.9 high is centred
  // at 0.45, so its foot stands at 0.
  for (float x : {-0.5f, 0.5f})
    prop.add<Shape>(ShapeSettings{.colour = kWood, .offset = {x, 0.45f, 0}, .size = {0.12f, 0.9f, 0.12f}});
  for (float y : {0.35f, 0.7f})
    prop.add<Shape>(ShapeSettings{.colour = palette::white, .offset = {0, y, 0}, .size = {1.0f, 0.1f, 0.06f}});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = kTin, .offset = {0.85f, 0.2f, 0}, .size = {0.34f, 0.4f, 0.34f}, .smooth = true});
}

void penguin(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Capsule, .colour = palette::ink, .offset = {0, 0.5f, 0}, .size = {0.5f, 0.4f, 0.45f}, .smooth = true});
  // The penguin faces -z. This patch reaches z -0.27 (-0.12 less half of 0.3), just past the
  // body's front at -0.225, so the white shows.
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::white, .offset = {0, 0.45f, -0.12f}, .size = {0.36f, 0.6f, 0.3f}, .smooth = true, .outline = false});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cone, .colour = palette::orange, .offset = {0, 0.8f, -0.25f}, .size = {0.1f, 0.12f, 0.1f}});
  for (float x : {-0.12f, 0.12f})
    prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::orange, .offset = {x, 0.04f, -0.08f}, .size = {0.16f, 0.08f, 0.24f}, .outline = false});
}

void crater(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = kCrater, .offset = {0, 0.05f, 0}, .size = {1.4f, 0.5f, 1.4f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::ink, .offset = {0, 0.02f, 0}, .size = {1.0f, 0.04f, 1.0f}, .outline = false});
}

void jug(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = kJug, .offset = {0, 0.3f, 0}, .size = {0.55f, 0.6f, 0.55f}, .smooth = true});
  // The neck starts at 0.555, a little below the body's top at 0.6, so no gap opens between them.
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = kJug, .offset = {0, 0.68f, 0}, .size = {0.2f, 0.25f, 0.2f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = kJug, .offset = {0.3f, 0.42f, 0}, .size = {0.26f, 0.26f, 0.1f}, .smooth = true});
}

// Each prop's place: how far along the runner's path and to which side.
struct LapProp {
  const char* name;
  Object* L::*field;
  void (*build)(Object&);
  float ahead;
  // Negative is left of the track, positive right.
  float side;
};

constexpr LapProp kProps[] = {
    {"bucketbyGate", &L::bucketbyGate, bucketByGate, 12.0f, 2.0f},
    {"penguin", &L::penguin, penguin, 22.0f, -1.8f},
    {"crater4", &L::crater4, crater, 33.0f, 2.2f},
    {"crater6", &L::crater6, crater, 44.0f, -2.2f},
    {"jugr7", &L::jugr7, jug, 52.0f, 1.8f},
    {"jugr8", &L::jugr8, jug, 58.0f, -1.8f},
};

} // namespace

void buildLapProps(Scene& scene, Object& world, const PlanetSettings& s, LapManagement& laps) {
  for (const LapProp& row : kProps) {
    Object& prop = scene.create(row.name, &world);
    placeOnPath(prop, s.radius, row.ahead, row.side);
    row.build(prop);
    // The row's field picks which member of `laps` is set, so another prop needs a row and a field
    // but no change here. A second call would build a second set and point the fields at that.
    laps.*row.field = &hidden(prop);
  }
}

} // namespace gg
