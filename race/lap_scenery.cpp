#include "race/lap_scenery.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/collider.h"
#include "platform/scene.h"
#include "race/enviro_movement.h"
#include "race/planet.h"
#include "race/race_layers.h"
#include "race/scenery_animals.h"
#include "race/scenery_people.h"
#include "race/scenery_props.h"

namespace gg {

namespace {

using E = EnviroMovement;

// Where each piece stands: `ahead` world units along the runner's path from
// the start (the spin brings larger values later) and `side` across it. All
// stand between about 9 and 57 units ahead, out of the camera's view at a
// lap crossing, so each lap's scenery comes round over the horizon rather
// than popping up in view. Families keep together: the farm, the barracks,
// the old folk, the ninjas and the town.
struct Place {
  const char* name;
  Object* E::*field;
  float ahead;
  float side;
  bool collider = false; // carries a sphere collider, switched off until its lap
};

constexpr Place kPlaces[] = {
    {"kitty", &E::kitty, 40.5f, 1.8f},
    {"mole", &E::mole, 13.0f, 1.7f},
    {"ps1", &E::ps1, 52.5f, -1.9f},
    {"ps2", &E::ps2, 22.2f, 1.9f},
    {"ps3", &E::ps3, 34.0f, -1.9f},
    {"whiteNinja", &E::whiteNinja, 45.0f, -1.8f},
    {"box1", &E::box1, 27.4f, 1.8f},
    {"box2", &E::box2, 28.4f, 2.0f},
    {"duck", &E::duck, 16.6f, -1.7f},
    {"sheep", &E::sheep, 14.4f, -2.1f},
    {"gate1", &E::gate1, 10.4f, -2.3f},
    {"gate2", &E::gate2, 12.0f, -2.3f, true},
    {"chicken1", &E::chicken1, 11.0f, -1.6f},
    {"chicken2", &E::chicken2, 11.8f, 1.7f},
    {"chicken6", &E::chicken6, 12.8f, -1.6f},
    {"chicken7", &E::chicken7, 13.6f, -1.7f},
    {"chicken10", &E::chicken10, 15.2f, 1.7f},
    {"chick1", &E::chick1, 15.9f, 1.9f},
    {"chick2", &E::chick2, 17.6f, -1.6f},
    {"crateChick", &E::crateChick, 18.3f, 2.0f},
    {"guardBarrel", &E::guardBarrel, 25.0f, -1.7f, true},
    {"blackNinja", &E::blackNinja, 46.5f, 1.8f},
    {"trooperz", &E::trooperz, 20.0f, -1.8f},
    {"trooper1", &E::trooper1, 21.0f, 1.8f},
    {"boss1", &E::boss1, 23.5f, -1.9f},
    {"assassin", &E::assassin, 48.2f, -1.8f},
    {"troopers", &E::troopers, 26.3f, -2.0f},
    {"grandpaz", &E::grandpaz, 36.5f, 1.8f},
    {"grandmaz", &E::grandmaz, 37.5f, 1.7f},
    {"grandpa", &E::grandpa, 38.6f, -1.8f},
    {"medman", &E::medman, 42.0f, -1.8f},
    {"medfem", &E::medfem, 43.0f, 1.8f},
    // The apple trees stand along the track at the places of their numbers.
    {"apple3", &E::apple3, 13.0f, -2.8f},
    {"apple6", &E::apple6, 17.0f, 2.8f},
    {"apple7", &E::apple7, 18.3f, -2.8f},
    {"apple10", &E::apple10, 22.3f, -2.8f},
    {"apple13", &E::apple13, 26.3f, 2.8f},
    {"apple17", &E::apple17, 31.7f, 2.8f},
    {"apple19", &E::apple19, 34.3f, 2.8f},
    {"apple23", &E::apple23, 39.7f, 2.8f},
    {"apple26", &E::apple26, 43.7f, -2.8f},
    {"apple28", &E::apple28, 46.3f, -2.8f},
    {"apple31", &E::apple31, 50.3f, 2.8f},
    {"apple35", &E::apple35, 55.7f, -2.8f},
    {"barrel", &E::barrel, 30.6f, -1.8f},
    {"boxFire", &E::boxFire, 29.2f, -2.0f},
    {"cratechick", &E::cratechick, 19.2f, -2.0f},
    {"mann", &E::mann, 50.0f, 1.7f},
    {"womanfem", &E::womanfem, 51.2f, -1.7f},
    {"kid", &E::kid, 49.4f, -1.6f},
    {"bee1", &E::bee1, 16.8f, 2.0f},
    {"bee3", &E::bee3, 33.0f, 1.9f},
    {"bottler", &E::bottler, 54.6f, 1.8f},
};

// Stands `piece` on the planet's surface at its place, facing the way the
// spin carries it (towards the runner and the camera), turned a little
// towards the track.
void standOnPlanet(Object& piece, float radius, const Place& place) {
  const glm::quat along = glm::angleAxis(-place.ahead / radius, glm::vec3(1, 0, 0));
  const glm::quat across = glm::angleAxis(-place.side / radius, glm::vec3(0, 0, 1));
  const glm::quat facing = glm::angleAxis(glm::radians(place.side > 0.0f ? -30.0f : 30.0f), glm::vec3(0, 1, 0));
  const glm::quat up = along * across;
  piece.setLocalPosition(up * glm::vec3(0.0f, radius, 0.0f));
  piece.setLocalRotation(up * facing);
}

Object& addPiece(Scene& scene, Object& parent, const char* name) {
  if (isPerson(name)) return addPerson(scene, parent, name);
  if (isAnimal(name)) return addAnimal(scene, parent, name);
  return addProp(scene, parent, name);
}

} // namespace

EnviroMovement& addLapScenery(Scene& scene, Object& world, LapManagement& laps, const PlanetSettings& planet) {
  auto& enviro = scene.create("enviroMovement").add<EnviroMovement>();
  enviro.lapManagement = &laps;
  Object& scenery = scene.create("lapScenery", &world);
  for (const Place& place : kPlaces) {
    Object& piece = addPiece(scene, scenery, place.name);
    standOnPlanet(piece, planet.radius, place);
    if (place.collider) {
      // Something to tap, bumping into nothing: its layer reaches no other.
      auto& sphere = piece.add<Collider>(ColliderSettings{.shape = ColliderShape::Sphere, .radius = 0.6f, .center = {0, 0.5f, 0}, .layer = race_layers::kScenery, .reaches = 0});
      sphere.setEnabled(false);
    }
    piece.setActive(false);
    enviro.*place.field = &piece;
  }
  return enviro;
}

} // namespace gg
