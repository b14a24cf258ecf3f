#include "race/mystery_box.h"

#include <cmath>
#include <string>

#include "platform/render/button_look.h"
#include "platform/render/palette.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "platform/collider.h"
#include "race/bounce.h"
#include "race/lap_management.h"
#include "race/race_layers.h"
#include "race/tap_target.h"
#include "race/planet.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

using L = LapManagement;

// The box floats with the runner, a few steps ahead and to the left of the
// track, so the race camera sees it past the runner and the planet turns on
// under both.
constexpr float kAhead = 3.2f;
constexpr float kSide = -1.5f;
constexpr float kScale = 1.5f; // a box big enough to catch the eye

constexpr Object* L::*kGemFields[L::kGems] = {&L::gem1, &L::gem2, &L::gem3, &L::gem4,
                                              &L::gem5, &L::gem6, &L::gem7, &L::gem8};
constexpr glm::vec4 kGemColours[L::kGems] = {palette::red,  palette::blue,   palette::green,  palette::pink,
                                             palette::yellow, palette::purple, palette::orange, palette::white};

constexpr glm::vec4 kBox = palette::purple;
constexpr glm::vec4 kRibbon = palette::yellow;

// The closed box hops on the spot to be tapped; a tap on it opens it while
// its prompt shows.
Object& addClosedBox(Scene& scene, Object& root, L& laps) {
  Object& box = scene.create("box1", &root);
  box.add<Bounce>(BounceSettings{.height = 0.18f, .hopsPerSecond = 1.6f});
  box.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .size = glm::vec3(0.8f), .center = {0, 0.35f, 0}, .isTrigger = true, .layer = race_layers::kScenery, .reaches = 0});
  box.add<TapTarget>().onTap.bind(laps, "MysteryClicked");
  box.add<Shape>(ShapeSettings{.colour = kBox, .offset = {0, 0.35f, 0}, .size = glm::vec3(0.7f)});
  box.add<Shape>(ShapeSettings{.colour = kRibbon, .offset = {0, 0.35f, 0}, .size = {0.72f, 0.72f, 0.16f}, .outline = false});
  box.add<Shape>(ShapeSettings{.colour = kRibbon, .offset = {0, 0.35f, 0}, .size = {0.16f, 0.72f, 0.72f}, .outline = false});
  box.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = kRibbon, .offset = {0, 0.78f, 0}, .size = {0.4f, 0.3f, 0.4f}, .smooth = true});
  return hidden(box);
}

// The burst box: its lid knocked askew.
Object& addOpenBox(Scene& scene, Object& root) {
  Object& box = scene.create("box2", &root);
  box.add<Shape>(ShapeSettings{.colour = kBox, .offset = {0, 0.25f, 0}, .size = {0.7f, 0.5f, 0.7f}});
  box.add<Shape>(ShapeSettings{.colour = kRibbon, .offset = {0, 0.25f, 0}, .size = {0.72f, 0.52f, 0.16f}, .outline = false});
  Object& lid = scene.create("lid", &box);
  lid.setLocalPosition({0.3f, 0.75f, 0.1f});
  lid.setLocalEulerAngles({15.0f, 0.0f, -40.0f});
  lid.add<Shape>(ShapeSettings{.colour = kBox, .size = {0.78f, 0.14f, 0.78f}});
  return hidden(box);
}

// Eight gems in a ring over the box, and the ball round them that a tap
// collects them by while their prompt shows.
TapTarget& addGems(Scene& scene, Object& root, L& laps) {
  Object& tap = scene.create("gemsTap", &root);
  tap.add<Collider>(ColliderSettings{.shape = ColliderShape::Sphere, .radius = 1.1f, .center = {0, 1.2f, 0}, .isTrigger = true, .layer = race_layers::kScenery, .reaches = 0});
  auto& collect = tap.add<TapTarget>();
  collect.onTap.bind(laps, "MysteryCollected");
  for (int i = 0; i < L::kGems; ++i) {
    Object& gem = scene.create("gem" + std::to_string(i + 1), &root);
    const float a = 6.2831853f * float(i) / float(L::kGems);
    gem.setLocalPosition({0.8f * std::cos(a), 1.2f + 0.15f * std::sin(3.0f * a), 0.8f * std::sin(a)});
    // Flat facets catch the light as a cut stone does.
    gem.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = kGemColours[i], .size = {0.3f, 0.42f, 0.3f}});
    laps.*kGemFields[i] = &hidden(gem);
  }
  return collect;
}

// A lamp over the box and the see-through beam it throws down on it.
Object& addSpotLight(Scene& scene, Object& root) {
  Object& light = scene.create("spotLight1", &root);
  light.add<Shape>(ShapeSettings{.primitive = Primitive::Cone, .colour = {1.0f, 0.95f, 0.5f, 0.35f}, .offset = {0, 1.5f, 0}, .size = {1.6f, 3.0f, 1.6f}, .smooth = true});
  light.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::yellow, .offset = {0, 3.05f, 0}, .size = glm::vec3(0.3f), .smooth = true});
  return hidden(light);
}

Object& addBurst(Scene& scene, Object& root, const char* name, ParticleBurstSettings burst) {
  Object& effect = scene.create(name, &root);
  effect.setLocalPosition({0, 0.5f, 0});
  effect.add<ParticleBurst>(burst);
  return hidden(effect);
}

// The prompts sit bottom left, clear of the fart button under the right
// thumb, the tap hint beside it, the muted badge in the corner and the
// finish panel above, since an uncollected box is still offered there; and
// above the caption line, wide enough that a prompt reads on one line.
Object& addPrompt(Scene& scene, const char* name, const char* label, glm::vec4 colour, L& laps, const char* handler) {
  Object& prompt = addButton(scene, name, nullptr, {.anchor = {0, 1}, .offset = {540, -150}, .size = {720, 140}}, label,
                             laps, handler);
  prompt.add<ButtonLook>(ButtonLookSettings{.released = colour});
  return hidden(prompt);
}

} // namespace

void buildMysteryBox(Scene& scene, const PlanetSettings& planet, LapManagement& laps) {
  Object& root = scene.create("mysteryBox");
  placeOnPath(root, planet.radius + 2.0f * planet.trackHeight, kAhead, kSide);
  root.setLocalScale(glm::vec3(kScale));
  laps.box1 = &addClosedBox(scene, root, laps);
  laps.box2 = &addOpenBox(scene, root);
  TapTarget& collect = addGems(scene, root, laps);
  laps.spotLight1 = &addSpotLight(scene, root);
  laps.explosion = &addBurst(scene, root, "explosion",
                             {.count = 40, .speed = 4.5f, .lifetime = 1.0f, .size = 0.5f, .gravity = -4.0f, .seed = 7, .playOnActivate = true});
  laps.expoCollected = &addBurst(scene, root, "expoCollected",
                                 {.count = 36, .speed = 3.0f, .lifetime = 1.2f, .size = 0.4f, .gravity = 3.0f,
                                  .colours = {palette::white, palette::yellow, palette::pink}, .seed = 11, .playOnActivate = true});
  laps.clickMysteryCanvas = &addPrompt(scene, "clickMysteryCanvas", "Tap the box to open it!", palette::purple, laps, "MysteryClicked");
  laps.collectMysteryCanvas = &addPrompt(scene, "collectMysteryCanvas", "Tap the gems: +1000!", palette::orange, laps, "MysteryCollected");
  laps.box1->get<TapTarget>()->onlyWhile = laps.clickMysteryCanvas;
  collect.onlyWhile = laps.collectMysteryCanvas;
}

} // namespace gg
