#include "race/planet.h"

#include <cmath>
#include <string>

#include <glm/gtx/quaternion.hpp>

#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/rigid_body.h"
#include "platform/random.h"
#include "platform/render/palette.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/point_scorers.h"
#include "race/race_layers.h"

namespace gg {

namespace {

constexpr float kTurn = 6.2831853f;

// The planet's own colours: a grassy little world with sandy paths.
constexpr glm::vec4 kGrass{0.40f, 0.82f, 0.36f, 1.0f};
constexpr glm::vec4 kPath{0.96f, 0.80f, 0.50f, 1.0f};
constexpr glm::vec4 kCrater{0.28f, 0.62f, 0.30f, 1.0f};
constexpr glm::vec4 kStem{0.98f, 0.94f, 0.84f, 1.0f};
constexpr glm::vec4 kRock{0.62f, 0.58f, 0.66f, 1.0f};
constexpr glm::vec4 kCactus{0.16f, 0.60f, 0.34f, 1.0f};
constexpr glm::vec4 kBeanCan{0.85f, 0.20f, 0.22f, 1.0f};
constexpr glm::vec4 kBeans{0.93f, 0.55f, 0.20f, 1.0f};

// The props that stand in the scoring zones; each adds its shapes to an
// object whose y axis points away from the planet's centre.
using PropBuilder = void (*)(Object&);

void mushroom(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = kStem, .offset = {0, 0.25f, 0}, .size = {0.22f, 0.5f, 0.22f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::red, .offset = {0, 0.55f, 0}, .size = {0.75f, 0.42f, 0.75f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::white, .offset = {0.16f, 0.7f, 0.1f}, .size = glm::vec3(0.12f), .outline = false});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::white, .offset = {-0.14f, 0.72f, -0.12f}, .size = glm::vec3(0.1f), .outline = false});
}

void crystal(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cone, .colour = palette::purple, .offset = {0, 0.45f, 0}, .size = {0.4f, 0.9f, 0.4f}});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cone, .colour = palette::blue, .offset = {0.22f, 0.25f, 0.08f}, .size = {0.26f, 0.5f, 0.26f}});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cone, .colour = palette::pink, .offset = {-0.2f, 0.2f, -0.1f}, .size = {0.22f, 0.4f, 0.22f}});
}

void cactus(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Capsule, .colour = kCactus, .offset = {0, 0.5f, 0}, .size = {0.3f, 0.5f, 0.3f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Capsule, .colour = kCactus, .offset = {0.24f, 0.6f, 0}, .size = {0.16f, 0.16f, 0.16f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Capsule, .colour = kCactus, .offset = {-0.22f, 0.48f, 0}, .size = {0.15f, 0.14f, 0.15f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::pink, .offset = {0, 1.0f, 0}, .size = glm::vec3(0.14f)});
}

void rock(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = kRock, .offset = {0, 0.18f, 0}, .size = {0.7f, 0.45f, 0.55f}});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = kRock, .offset = {0.25f, 0.1f, 0.15f}, .size = {0.32f, 0.24f, 0.3f}});
}

// A can of beans: the fuel of every giant.
void beanCan(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = kBeanCan, .offset = {0, 0.3f, 0}, .size = {0.42f, 0.6f, 0.42f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::white, .offset = {0, 0.3f, 0}, .size = {0.44f, 0.22f, 0.44f}, .smooth = true, .outline = false});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = kBeans, .offset = {0, 0.62f, 0}, .size = {0.36f, 0.14f, 0.36f}, .smooth = true});
}

void flower(Object& prop) {
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = kCactus, .offset = {0, 0.3f, 0}, .size = {0.07f, 0.6f, 0.07f}, .outline = false});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::pink, .offset = {0, 0.68f, 0}, .size = {0.5f, 0.5f, 0.5f}, .smooth = true});
  prop.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::yellow, .offset = {0, 0.68f, 0}, .size = glm::vec3(0.22f), .smooth = true});
}

constexpr PropBuilder kProps[] = {mushroom, beanCan, crystal, cactus, rock, flower};


// Craters and boulders away from the track, all round the planet.
// The layout comes from a fixed hash, not the shared random generator the
// race shuffles with, so it is the same in every race.
void addScenery(Scene& scene, Object& world, const PlanetSettings& s) {
  Object& scenery = scene.create("scenery", &world);
  for (uint32_t i = 0; i < 48; ++i) {
    const float around = kTurn * unitHash(i * 3 + 1);
    // Latitude from the track: keep clear of a band as wide as the path.
    const float sideways = (0.25f + 1.2f * unitHash(i * 3 + 2)) * (i % 2 ? 1.0f : -1.0f);
    const glm::vec3 up{std::sin(sideways), std::cos(sideways) * std::cos(around), -std::cos(sideways) * std::sin(around)};
    Object& piece = scene.create("scenery" + std::to_string(i), &scenery);
    placeAt(piece, s.radius, up);
    const float size = 0.6f + 1.4f * unitHash(i * 3 + 3);
    if (i % 3 == 0) {
      piece.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = kCrater, .size = {size * 1.6f, 0.12f, size * 1.6f}, .smooth = true});
    } else {
      kProps[i % std::size(kProps)](piece);
      piece.setLocalScale(glm::vec3(size));
    }
  }
}

// A checked strip across the track with a post at each side.
Object& addLapLine(Scene& scene, Object& world, const PlanetSettings& s) {
  Object& line = scene.create("lapLine", &world);
  placeOnPath(line, s.radius, -s.lapLineBehind, 0.0f);
  constexpr int kChecks = 8;
  for (int i = 0; i < kChecks; ++i) {
    const float x = -1.4f + 2.8f * (float(i) + 0.5f) / float(kChecks);
    for (int row = 0; row < 2; ++row)
      line.add<Shape>(ShapeSettings{.primitive = Primitive::Box, .colour = (i + row) % 2 ? palette::ink : palette::white, .offset = {x, 2.0f * s.trackHeight + 0.03f, -0.09f + 0.18f * float(row)}, .size = {2.8f / kChecks, 0.06f, 0.18f}, .outline = false});
  }
  for (float x : {-1.55f, 1.55f}) {
    line.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::white, .offset = {x, 0.8f, 0}, .size = {0.14f, 1.6f, 0.14f}, .smooth = true});
    line.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::red, .offset = {x, 1.65f, 0}, .size = glm::vec3(0.3f), .smooth = true});
  }
  // Thin along the track, so a crossing is one entry however slow.
  line.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .size = {3.0f, 3.0f, 0.2f}, .center = {0, 1.5f, 0}, .isTrigger = true, .layer = race_layers::kLapLine, .reaches = layerBit(race_layers::kRunner) | layerBit(race_layers::kBody)});
  return line;
}

// One scoring zone: the trigger volume, the prop it blows away, and the
// explosion shown while the prop flies.
Object& addZone(Scene& scene, Object& parent, int index, const PlanetSettings& s, float ahead, float side) {
  Object& zone = scene.create("zone" + std::to_string(index), &parent);
  placeOnPath(zone, s.radius, ahead, side);
  zone.add<Collider>(ColliderSettings{.shape = ColliderShape::Sphere, .radius = s.zoneReach, .center = {0, 0.5f, 0}, .isTrigger = true, .layer = race_layers::kZone, .reaches = layerBit(race_layers::kBody)});
  auto& scorer = zone.add<PointScorers>();
  Object& prop = scene.create("prop", &zone);
  kProps[size_t(index) % std::size(kProps)](prop);
  scorer.thisObject = &prop;
  Object& boom = scene.create("boom", &zone);
  boom.setLocalPosition({0, 0.5f, 0});
  boom.add<ParticleBurst>(ParticleBurstSettings{.count = 30, .speed = 3.2f, .lifetime = 1.4f, .size = 0.8f, .gravity = -3.0f, .seed = uint32_t(index + 1), .playOnActivate = true});
  boom.setActive(false);
  scorer.boomEffect = &boom;
  return zone;
}

// A zone's glow: a bright ring on the ground round the prop and a see-through
// shine over it, built hidden; the fart cue shows and pulses it.
Object& addGlow(Scene& scene, Object& zone) {
  Object& glow = scene.create("glow", &zone);
  glow.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::yellow, .offset = {0, 0.1f, 0}, .size = {1.1f, 0.5f, 1.1f}, .smooth = true});
  glow.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = {1.0f, 0.95f, 0.45f, 0.35f}, .offset = {0, 0.45f, 0}, .size = glm::vec3(1.0f), .smooth = true});
  glow.setActive(false);
  return glow;
}

} // namespace

void placeOnPath(Object& object, float radius, float ahead, float side) {
  const float angle = ahead / radius;
  const glm::quat tilt = glm::angleAxis(-angle, glm::vec3(1, 0, 0));
  object.setLocalRotation(tilt);
  object.setLocalPosition(tilt * glm::vec3(side, radius, 0.0f));
}

void placeAt(Object& object, float radius, glm::vec3 up) {
  up = glm::normalize(up);
  object.setLocalRotation(glm::rotation(glm::vec3(0, 1, 0), up));
  object.setLocalPosition(up * radius);
}

Object& addPlanetLook(Scene& scene, Object& world, std::string name, const PlanetSettings& s, const PlanetLook& look) {
  Object& skin = scene.create(std::move(name), &world);
  skin.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = look.ground, .size = glm::vec3(2.0f * s.radius), .smooth = true});
  // The runner's track: a band round the planet, a little proud of it: wide
  // enough that the flat sides of its low-poly drum stay clear of the
  // planet's own facets.
  Object& track = scene.create("track", &skin);
  track.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // The drum's corners stand twice the average height out, its flat sides
  // about level with the planet.
  const float across = 2.0f * (s.radius + 2.0f * s.trackHeight);
  track.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = look.track, .size = {across, 2.4f, across}, .smooth = true, .outline = false});
  return skin;
}

Planet buildPlanet(Scene& scene, const PlanetSettings& s) {
  Object& world = scene.create("world");
  // A grassy little world with a sandy path.
  Object& originalWorld = addPlanetLook(scene, world, "originalWorld", s, {.ground = kGrass, .track = kPath});
  world.add<Collider>(ColliderSettings{.shape = ColliderShape::Sphere, .radius = s.radius, .layer = race_layers::kPlanet, .reaches = 0});
  world.add<RigidBody>(RigidBodySettings{.mass = s.mass, .angularDrag = s.angularDrag, .useGravity = false, .freezePosition = true});
  world.add<ConstantForce>();
  addScenery(scene, world, s);
  Object& lapLine = addLapLine(scene, world, s);

  Planet planet{world, originalWorld, lapLine, {}, {}};
  Object& zones = scene.create("zones", &world);
  const float circumference = kTurn * s.radius;
  const float clusterPitch = circumference / float(s.clusters);
  for (int c = 0; c < s.clusters; ++c) {
    // Half a pitch in, so no cluster sits on the lap line or the start.
    const float centre = clusterPitch * (float(c) + 0.5f);
    for (int z = 0; z < s.zonesPerCluster; ++z) {
      const float along = centre + s.zoneSpacing * (float(z) - 0.5f * float(s.zonesPerCluster - 1));
      const float side = (z + c) % 2 ? s.zoneSide : -s.zoneSide;
      Object& zone = addZone(scene, zones, c * s.zonesPerCluster + z, s, along, side);
      planet.zones.push_back(&zone);
      planet.glows.push_back(&addGlow(scene, zone));
    }
  }
  return planet;
}

} // namespace gg
