#include "race/character_worlds.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "platform/random.h"
#include "platform/render/palette.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/lap_management.h"
#include "race/planet.h"
#include "shell/characters/figure.h"
#include "shell/characters/roster.h"

namespace gg {

namespace {

using L = LapManagement;

constexpr const char* kWorldNames[roster::kCount] = {"jimWorld", "bobWorld", "kimWorld", "donWorld", "tomWorld"};

constexpr int kSpots = 16;
constexpr float kTurn = 6.2831853f;

// The character's planet wears the character's clothes: the ground in the
// shirt's colour, the track a paler shade of it, and spots of its hair's
// colour and white all over, clear of the track.
void addSpots(Scene& scene, Object& skin, const PlanetSettings& s, const FigureLook& look) {
  for (uint32_t i = 0; i < kSpots; ++i) {
    const uint32_t seed = uint32_t(look.character) * 101u + i * 3u;
    const float around = kTurn * unitHash(seed);
    const float sideways = (0.45f + 1.0f * unitHash(seed + 1)) * (i % 2 ? 1.0f : -1.0f);
    const glm::vec3 up{std::sin(sideways), std::cos(sideways) * std::cos(around), -std::cos(sideways) * std::sin(around)};
    Object& spot = scene.create("spot" + std::to_string(i), &skin);
    placeAt(spot, s.radius, up);
    const float size = 1.2f + 1.6f * unitHash(seed + 2);
    spot.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = i % 3 ? look.hair : palette::white, .size = {size, 0.3f, size}, .smooth = true});
  }
}

} // namespace

void buildCharacterWorlds(Scene& scene, Object& world, const PlanetSettings& s, LapManagement& laps) {
  for (const FigureLook& look : figureLooks()) {
    const int i = look.character - 1;
    const PlanetLook colours{.ground = look.top, .track = glm::mix(look.top, palette::white, 0.6f)};
    Object& skin = addPlanetLook(scene, world, kWorldNames[i], s, colours);
    addSpots(scene, skin, s, look);
    skin.setActive(false);
    laps.*L::character(look.character)->world = &skin;
  }
}

} // namespace gg
