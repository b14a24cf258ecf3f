/*
 * Builds a prop by looking its name up in a table that pairs a family with a list of coloured
 * primitives and, for some families, a repeating burst of particles. isProp and addProp share that
 * lookup, so a name the first accepts is one the second can build. addProp creates one object,
 * hangs the row's primitives on it, and adds a child for the burst only when the row has one. A
 * new prop therefore needs a parts array and a row in the table, with no change to the functions.
 */
#include "race/scenery_props.h"

#include <cassert>
#include <optional>
#include <span>
#include <string>

#include "platform/render/palette.h"
#include "platform/render/particle_burst.h"
#include "platform/scene.h"
#include "race/puffer.h"
#include "race/scenery_family.h"
#include "race/scenery_parts.h"

namespace gg {

namespace {

using P = Primitive;
using namespace scenery_colours;

// Shared by the gate's posts and the apple tree's trunk, so a change here recolours both.
constexpr glm::vec4 kBark{0.50f, 0.32f, 0.18f, 1.0f};
constexpr glm::vec4 kLeaves{0.20f, 0.66f, 0.28f, 1.0f};
constexpr glm::vec4 kHoop{0.34f, 0.30f, 0.32f, 1.0f};
constexpr glm::vec4 kVentRock{0.56f, 0.50f, 0.58f, 1.0f};
constexpr glm::vec4 kGas{0.66f, 0.90f, 0.24f, 1.0f};

// A plain wooden crate, banded top and bottom.
constexpr SceneryPart kCrateParts[] = {
    {0, P::Box, kCrate, {0, 0.4f, 0}, glm::vec3(0.8f)},
    {0, P::Box, kPlank, {0, 0.1f, 0}, {0.84f, 0.12f, 0.84f}, false},
    {0, P::Box, kPlank, {0, 0.7f, 0}, {0.84f, 0.12f, 0.84f}, false},
};

// A farm gate of white rails between two posts, along the track.
constexpr SceneryPart kGate[] = {
    {0, P::Cylinder, kBark, {0, 0.5f, 0.75f}, {0.14f, 1.0f, 0.14f}},
    {0, P::Cylinder, kBark, {0, 0.5f, -0.75f}, {0.14f, 1.0f, 0.14f}},
    {0, P::Box, palette::white, {0, 0.3f, 0}, {0.07f, 0.1f, 1.45f}},
    {0, P::Box, palette::white, {0, 0.6f, 0}, {0.07f, 0.1f, 1.45f}},
    {0, P::Box, palette::white, {0, 0.88f, 0}, {0.07f, 0.1f, 1.45f}},
};

// A road works barrel: orange and white bands under a yellow lamp.
constexpr SceneryPart kGuardBarrel[] = {
    {0, P::Cylinder, palette::orange, {0, 0.4f, 0}, {0.56f, 0.8f, 0.56f}},
    {0, P::Cylinder, palette::white, {0, 0.28f, 0}, {0.58f, 0.14f, 0.58f}, false},
    {0, P::Cylinder, palette::white, {0, 0.56f, 0}, {0.58f, 0.14f, 0.58f}, false},
    {0, P::Sphere, palette::yellow, {0, 0.9f, 0}, glm::vec3(0.22f)},
};

// A wooden barrel with iron hoops.
constexpr SceneryPart kBarrel[] = {
    {0, P::Cylinder, kCrate, {0, 0.4f, 0}, {0.6f, 0.8f, 0.6f}},
    {0, P::Cylinder, kHoop, {0, 0.15f, 0}, {0.63f, 0.07f, 0.63f}, false},
    {0, P::Cylinder, kHoop, {0, 0.65f, 0}, {0.63f, 0.07f, 0.63f}, false},
};

// A crate on fire.
constexpr SceneryPart kBoxFire[] = {
    {0, P::Box, kCrate, {0, 0.35f, 0}, glm::vec3(0.7f)},
    {0, P::Box, kPlank, {0, 0.62f, 0}, {0.74f, 0.1f, 0.74f}, false},
    {0, P::Cone, palette::red, {0, 0.95f, 0}, {0.6f, 0.7f, 0.6f}},
    {0, P::Cone, palette::orange, {0.12f, 0.92f, 0.1f}, {0.36f, 0.5f, 0.36f}, false},
    {0, P::Cone, palette::yellow, {-0.08f, 0.86f, 0.12f}, {0.24f, 0.34f, 0.24f}, false},
};

// An apple tree, three apples showing.
constexpr SceneryPart kAppleTree[] = {
    {0, P::Cylinder, kBark, {0, 0.5f, 0}, {0.24f, 1.0f, 0.24f}},
    {0, P::Sphere, kLeaves, {0, 1.45f, 0}, {1.3f, 1.1f, 1.3f}},
    {0, P::Sphere, palette::red, {0.42f, 1.3f, 0.4f}, glm::vec3(0.24f)},
    {0, P::Sphere, palette::red, {-0.46f, 1.55f, 0.3f}, glm::vec3(0.24f)},
    {0, P::Sphere, palette::red, {0.1f, 1.75f, 0.55f}, glm::vec3(0.24f)},
};

// A gas vent: a ring of rock round a dark hole that puffs.
constexpr SceneryPart kVent[] = {
    {0, P::Torus, kVentRock, {0, 0.08f, 0}, {0.9f, 0.9f, 0.9f}},
    {0, P::Cylinder, palette::ink, {0, 0.02f, 0}, {0.5f, 0.04f, 0.5f}, false},
};

// What keeps puffing: the vent's gas rises and the fire's sparks fly.
struct Puffs {
  ParticleBurstSettings burst;
  PufferSettings beat;
  // For the fire, 0.8 is just above the crate, whose top is at 0.35 + 0.7 / 2 = 0.7; for the vent,
  // 0.1 clears the dark disc, whose top is at 0.04.
  float height; // where they start, above the prop's foot
};

// The span only points at its parts, so they must outlive the row; the arrays above last for the
// whole program. An empty puffs marks a prop that stays still.
struct PropRow {
  std::string_view family;
  std::span<const SceneryPart> parts;
  std::optional<Puffs> puffs;
};

const PropRow kProps[] = {
    {"box", kCrateParts, {}},
    {"gate", kGate, {}},
    {"guardbarrel", kGuardBarrel, {}},
    {"barrel", kBarrel, {}},
    {"boxfire", kBoxFire, Puffs{{.count = 10, .speed = 1.0f, .lifetime = 0.9f, .size = 0.3f, .gravity = 2.5f, .colours = {palette::yellow, palette::orange, palette::red}}, {.every = 0.5}, 0.8f}},
    {"apple", kAppleTree, {}},
    {"ps", kVent, Puffs{{.count = 12, .speed = 1.2f, .lifetime = 1.6f, .size = 0.6f, .gravity = 1.8f, .colours = {kGas, palette::yellow, palette::white}, .stars = false}, {.every = 1.0}, 0.1f}},
};

} // namespace

// The lookup gives null for a name of no family.
bool isProp(std::string_view name) { return familyRow(kProps, name) != nullptr; }

Object& addProp(Scene& scene, Object& parent, std::string_view name) {
  const PropRow* row = familyRow(kProps, name);
  // The row is read straight after this, so the name must belong to a family.
  assert(row && "addProp(): no family of props has this name");
  Object& prop = scene.create(std::string(name), &parent);
  // Every part in the arrays above starts with joint 0, and the prop itself is the only joint, so
  // the whole prop moves as one piece.
  Object* const joints[] = {&prop};
  addParts(row->parts, joints);
  if (row->puffs) {
    // The burst and its beat sit together on a child of their own, which gives them a starting
    // point apart from the prop's foot while still following the prop.
    Object& puffs = scene.create("puffs", &prop);
    puffs.setLocalPosition({0, row->puffs->height, 0});
    puffs.add<ParticleBurst>(row->puffs->burst);
    puffs.add<Puffer>(row->puffs->beat);
  }
  return prop;
}

} // namespace gg
