/*
 * Builds the scenery's animals from constant tables of parts. A name is reduced to its family, the
 * family picks a row, and the row's shapes go onto two new joints, a body and a head hung from it.
 * An Animator then moves those joints by one graph of idle cycles that the animals share, and a
 * RandomAnimationPicker on the same object sets the Idle parameter the graph reads. A new family
 * needs only a part table and a row in kAnimals, since the lookup takes the array's length from
 * its type.
 */
#include "race/scenery_animals.h"

#include <cassert>
#include <span>
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "race/random_animation_picker.h"
#include "race/scenery_family.h"
#include "race/scenery_parts.h"

namespace gg {

namespace {

// These values index both the joints handed to addParts and the list given to the Animator, so
// Body must stay 0 and Head 1, in the order addAnimal lists them. Whatever is not on the head
// rides on Body, including the mole's hill and the chick's crate.
enum AnimalJoint : int { Body, Head };
using P = Primitive;
using namespace scenery_colours;

// The people's scenery has a redder kGinger of its own. Both sit in unnamed namespaces, so
// changing one leaves the other alone.
constexpr glm::vec4 kGinger{0.98f, 0.60f, 0.22f, 1.0f};
constexpr glm::vec4 kCream{1.0f, 0.92f, 0.78f, 1.0f};
constexpr glm::vec4 kSoil{0.48f, 0.32f, 0.18f, 1.0f};
constexpr glm::vec4 kMoleFur{0.36f, 0.30f, 0.34f, 1.0f};
// Not only for noses: the two small shapes on the front of the mole's hill use it too.
constexpr glm::vec4 kNose{1.0f, 0.60f, 0.70f, 1.0f};
constexpr glm::vec4 kMallard{0.62f, 0.50f, 0.38f, 1.0f};
constexpr glm::vec4 kDrakeGreen{0.10f, 0.52f, 0.30f, 1.0f};
constexpr glm::vec4 kWool{0.97f, 0.96f, 0.92f, 1.0f};
constexpr glm::vec4 kWing{0.90f, 0.96f, 1.0f, 0.6f};

// A ginger cat sitting up, tail curled behind.
constexpr SceneryPart kCat[] = {
    {Body, P::Sphere, kGinger, {0, 0.32f, 0}, {0.55f, 0.62f, 0.6f}},
    {Body, P::Sphere, kCream, {0, 0.28f, 0.2f}, {0.34f, 0.42f, 0.26f}, false},
    {Body, P::Capsule, kGinger, {0.16f, 0.22f, -0.36f}, {0.11f, 0.22f, 0.11f}},
    {Head, P::Sphere, kGinger, {0, 0, 0}, {0.52f, 0.46f, 0.48f}},
    {Head, P::Cone, kGinger, {0.15f, 0.25f, 0}, {0.16f, 0.22f, 0.1f}},
    {Head, P::Cone, kGinger, {-0.15f, 0.25f, 0}, {0.16f, 0.22f, 0.1f}},
    {Head, P::Sphere, palette::ink, {0.1f, 0.05f, 0.21f}, {0.09f, 0.12f, 0.06f}, false},
    {Head, P::Sphere, palette::ink, {-0.1f, 0.05f, 0.21f}, {0.09f, 0.12f, 0.06f}, false},
    {Head, P::Sphere, kNose, {0, -0.05f, 0.24f}, glm::vec3(0.07f), false},
};

// A mole popping out of its hill, in sunglasses.
constexpr SceneryPart kMole[] = {
    {Body, P::Sphere, kSoil, {0, 0.06f, 0}, {0.95f, 0.38f, 0.95f}},
    {Body, P::Sphere, kNose, {0.22f, 0.2f, 0.3f}, {0.16f, 0.08f, 0.12f}},
    {Body, P::Sphere, kNose, {-0.22f, 0.2f, 0.3f}, {0.16f, 0.08f, 0.12f}},
    {Head, P::Sphere, kMoleFur, {0, 0, 0}, {0.46f, 0.5f, 0.46f}},
    {Head, P::Sphere, kNose, {0, -0.02f, 0.24f}, glm::vec3(0.15f)},
    {Head, P::Box, palette::ink, {0, 0.09f, 0.2f}, {0.38f, 0.09f, 0.06f}, false},
};

// A mallard: green head, yellow bill, brown body.
constexpr SceneryPart kDuck[] = {
    {Body, P::Sphere, kMallard, {0, 0.28f, 0}, {0.5f, 0.42f, 0.72f}},
    {Body, P::Sphere, palette::white, {0, 0.5f, 0.2f}, {0.22f, 0.06f, 0.22f}, false},
    {Body, P::Box, palette::orange, {0.1f, 0.03f, 0.05f}, {0.12f, 0.05f, 0.18f}, false},
    {Body, P::Box, palette::orange, {-0.1f, 0.03f, 0.05f}, {0.12f, 0.05f, 0.18f}, false},
    {Head, P::Sphere, kDrakeGreen, {0, 0, 0}, glm::vec3(0.32f)},
    {Head, P::Sphere, palette::yellow, {0, -0.04f, 0.2f}, {0.18f, 0.07f, 0.2f}},
    {Head, P::Sphere, palette::ink, {0.09f, 0.05f, 0.12f}, glm::vec3(0.06f), false},
    {Head, P::Sphere, palette::ink, {-0.09f, 0.05f, 0.12f}, glm::vec3(0.06f), false},
};

// A sheep: a cloud of wool on four black legs, a black face.
constexpr SceneryPart kSheep[] = {
    {Body, P::Sphere, kWool, {0, 0.55f, 0}, {0.8f, 0.62f, 1.0f}},
    {Body, P::Sphere, kWool, {0, 0.78f, 0.18f}, {0.5f, 0.4f, 0.5f}},
    {Body, P::Cylinder, palette::ink, {0.22f, 0.16f, 0.28f}, {0.11f, 0.34f, 0.11f}, false},
    {Body, P::Cylinder, palette::ink, {-0.22f, 0.16f, 0.28f}, {0.11f, 0.34f, 0.11f}, false},
    {Body, P::Cylinder, palette::ink, {0.22f, 0.16f, -0.28f}, {0.11f, 0.34f, 0.11f}, false},
    {Body, P::Cylinder, palette::ink, {-0.22f, 0.16f, -0.28f}, {0.11f, 0.34f, 0.11f}, false},
    {Head, P::Sphere, palette::ink, {0, 0, 0}, {0.3f, 0.36f, 0.34f}},
    {Head, P::Sphere, palette::ink, {0.19f, 0.06f, -0.04f}, {0.18f, 0.08f, 0.1f}},
    {Head, P::Sphere, palette::ink, {-0.19f, 0.06f, -0.04f}, {0.18f, 0.08f, 0.1f}},
    {Head, P::Sphere, palette::white, {0.07f, 0.06f, 0.15f}, glm::vec3(0.08f), false},
    {Head, P::Sphere, palette::white, {-0.07f, 0.06f, 0.15f}, glm::vec3(0.08f), false},
};

// A white hen with a red comb.
constexpr SceneryPart kChicken[] = {
    {Body, P::Sphere, palette::white, {0, 0.36f, 0}, {0.44f, 0.44f, 0.52f}},
    {Body, P::Sphere, palette::white, {0, 0.5f, -0.24f}, {0.16f, 0.28f, 0.14f}},
    {Body, P::Cylinder, palette::orange, {0.08f, 0.08f, 0}, {0.05f, 0.16f, 0.05f}, false},
    {Body, P::Cylinder, palette::orange, {-0.08f, 0.08f, 0}, {0.05f, 0.16f, 0.05f}, false},
    {Head, P::Sphere, palette::white, {0, 0, 0}, glm::vec3(0.26f)},
    {Head, P::Sphere, palette::red, {0, 0.15f, 0}, {0.06f, 0.14f, 0.18f}},
    {Head, P::Sphere, palette::yellow, {0, -0.01f, 0.15f}, {0.09f, 0.07f, 0.12f}},
    {Head, P::Sphere, palette::ink, {0.07f, 0.04f, 0.1f}, glm::vec3(0.05f), false},
    {Head, P::Sphere, palette::ink, {-0.07f, 0.04f, 0.1f}, glm::vec3(0.05f), false},
};

// A fluffy yellow chick.
constexpr SceneryPart kChick[] = {
    {Body, P::Sphere, palette::yellow, {0, 0.15f, 0}, glm::vec3(0.3f)},
    {Head, P::Sphere, palette::yellow, {0, 0, 0}, glm::vec3(0.22f)},
    {Head, P::Sphere, palette::orange, {0, -0.01f, 0.12f}, {0.07f, 0.05f, 0.08f}, false},
    {Head, P::Sphere, palette::ink, {0.05f, 0.03f, 0.08f}, glm::vec3(0.04f), false},
    {Head, P::Sphere, palette::ink, {-0.05f, 0.03f, 0.08f}, glm::vec3(0.04f), false},
};

// A chick peeping out of a crate.
constexpr SceneryPart kCrateChick[] = {
    {Body, P::Box, kCrate, {0, 0.25f, 0}, glm::vec3(0.5f)},
    {Body, P::Box, kPlank, {0, 0.42f, 0}, {0.54f, 0.08f, 0.54f}, false},
    {Head, P::Sphere, palette::yellow, {0, 0, 0}, glm::vec3(0.26f)},
    {Head, P::Sphere, palette::orange, {0, -0.01f, 0.14f}, {0.08f, 0.06f, 0.1f}, false},
    {Head, P::Sphere, palette::ink, {0.06f, 0.04f, 0.1f}, glm::vec3(0.045f), false},
    {Head, P::Sphere, palette::ink, {-0.06f, 0.04f, 0.1f}, glm::vec3(0.045f), false},
};

// A fat bumble bee hovering at head height, banded in black.
constexpr SceneryPart kBee[] = {
    {Body, P::Sphere, palette::yellow, {0, 1.1f, 0}, {0.3f, 0.3f, 0.42f}},
    {Body, P::Sphere, palette::ink, {0, 1.1f, 0.02f}, {0.31f, 0.31f, 0.07f}, false},
    {Body, P::Sphere, palette::ink, {0, 1.1f, -0.1f}, {0.28f, 0.28f, 0.07f}, false},
    {Body, P::Sphere, kWing, {0.14f, 1.3f, 0}, {0.26f, 0.05f, 0.16f}, false},
    {Body, P::Sphere, kWing, {-0.14f, 1.3f, 0}, {0.26f, 0.05f, 0.16f}, false},
    {Head, P::Sphere, palette::ink, {0, 0, 0}, glm::vec3(0.18f)},
};

// The span only refers to its part table, so the table must outlive the row, as the constexpr
// arrays above do. Offsets of Head parts are measured from the head joint, not from the ground:
// the cat's eyes, at 0.05 on a joint at 0.72, end up at 0.77.
struct AnimalRow {
  std::string_view family;
  std::span<const SceneryPart> parts;
  glm::vec3 head; // where the head joint sits on the body
};

// Families are compared whole, after the requested name has lost its digits and capitals. A row
// must therefore be spelt in lower case without digits, or nothing finds it. Whole comparison also
// keeps chick, chicken and cratechick apart, whatever their order here.
const AnimalRow kAnimals[] = {
    {"kitty", kCat, {0, 0.72f, 0.1f}},
    {"mole", kMole, {0, 0.3f, 0.05f}},
    {"duck", kDuck, {0, 0.62f, 0.26f}},
    {"sheep", kSheep, {0, 0.72f, 0.5f}},
    {"chicken", kChicken, {0, 0.68f, 0.16f}},
    {"chick", kChick, {0, 0.36f, 0.05f}},
    {"cratechick", kCrateChick, {0, 0.56f, 0}},
    {"bee", kBee, {0, 1.12f, 0.26f}},
};

// The model faces +z. Idle 1 breathes and pecks; idle 2 hops and looks
// about.
AnimatorGraph buildCycles() {
  using C = JointChannel;
  using K = AnimatorCondition::Kind;
  AnimatorGraph graph;
  graph.states.push_back({.name = "Idle1", .when = {}, .period = 1.6f, .waves = {
      {.joint = Body, .channel = C::LiftY, .swing = 0.015f, .harmonic = 2.0f},
      {.joint = Body, .channel = C::TurnZ, .swing = 3.0f},
      {.joint = Head, .channel = C::TurnX, .base = 6.0f, .swing = 12.0f, .harmonic = 2.0f},
  }});
  // The parameter's name and value must agree with what RandomAnimationPicker passes to
  // setInteger. It draws 1 or 2 and only 2 meets this condition; Idle1 carries no condition at
  // all.
  graph.states.push_back({.name = "Idle2", .when = {.kind = K::Integer, .parameter = "Idle", .value = 2}, .period = 2.2f, .waves = {
      {.joint = Body, .channel = C::LiftY, .base = 0.05f, .swing = 0.05f, .harmonic = 3.0f},
      {.joint = Body, .channel = C::TurnY, .swing = 10.0f},
      {.joint = Head, .channel = C::TurnY, .swing = 35.0f},
  }});
  return graph;
}

// The graph is built on the first call and then kept until the program ends, so the reference
// handed to an Animator does not dangle and further animals cost no rebuild.
const AnimatorGraph& animalCycles() {
  static const AnimatorGraph graph = buildCycles();
  return graph;
}

} // namespace

// Runs the same lookup as addAnimal, so a true answer is exactly the precondition that addAnimal
// asserts.
bool isAnimal(std::string_view name) { return familyRow(kAnimals, name) != nullptr; }

// The name must satisfy isAnimal. The returned root is not one of the animated joints, so a caller
// can place, turn or scale it without competing with the idle cycles.
Object& addAnimal(Scene& scene, Object& parent, std::string_view name) {
  const AnimalRow* row = familyRow(kAnimals, name);
  assert(row && "addAnimal(): no family of animals has this name");
  // The object keeps the full name, number and capitals included; only the lookup uses the reduced
  // family.
  Object& root = scene.create(std::string(name), &parent);
  Object& body = scene.create("body", &root);
  // As a child of the body, the head follows the body's lift and turns and adds its own turn on
  // top.
  Object& head = scene.create("head", &body);
  head.setLocalPosition(row->head);
  Object* const joints[] = {&body, &head};
  addParts(row->parts, joints);
  root.add<Animator>(animalCycles(), std::vector<Object*>{&body, &head});
  // The picker's start() looks for an Animator on its own object and asserts that it finds one, so
  // the Animator goes on first, and on the root rather than on the body.
  root.add<RandomAnimationPicker>();
  return root;
}

} // namespace gg
