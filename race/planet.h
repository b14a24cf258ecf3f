#pragma once
// The race planet: a small cel-shaded world that the spin torque turns under
// the runner, with the scoring zones along the runner's path, the lap line
// across it and scenery around it.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gg {

class Object;
class Scene;

struct PlanetSettings {
  float radius = 10.0f;
  float trackHeight = 0.1f; // how far the track stands proud of the planet, on average
  // Mass and angular drag set how the planet answers the spin torques: at
  // the scheduled torques eleven laps take about six minutes, the fastest
  // lap about twenty seconds, and the braking spells slow it without
  // turning it back.
  float mass = 0.4f;
  float angularDrag = 0.05f;
  // Scoring zones come in clusters along the path; a cluster's props stand
  // a little way apart along it, on alternate sides.
  int clusters = 20;
  int zonesPerCluster = 3;
  float zoneSpacing = 0.25f; // world units along the path between a cluster's props
  float zoneSide = 0.8f;     // world units from the path to a prop
  float zoneReach = 0.5f;    // radius of a zone's trigger volume
  // The lap line sits this far behind the runner at the start, so the first
  // lap is nearly a whole turn.
  float lapLineBehind = 0.8f;
};

// The colours of a planet's skin: the ground and the runner's track round it.
struct PlanetLook {
  glm::vec4 ground;
  glm::vec4 track;
};

struct Planet {
  Object& world;         // the spinning body that carries everything below
  Object& originalWorld; // the planet's look as the race starts
  Object& lapLine;
  std::vector<Object*> zones; // each carries a PointScorers, in path order
  std::vector<Object*> glows; // each zone's glow, shown while a fart would score there; as zones
};

// A look of the planet: a child `name` of `world` holding the ground and the
// track shapes in `look`'s colours.
Object& addPlanetLook(Scene& scene, Object& world, std::string name, const PlanetSettings& settings,
                      const PlanetLook& look);

// Places `object`, a child of the planet, on the surface `ahead` world units
// along the runner's path from the top (towards -z, where the spin brings
// things from) and `side` across it (along x); its y axis points away from
// the centre.
void placeOnPath(Object& object, float radius, float ahead, float side);
// Places `object`, a child of the planet, on the surface where direction
// `up` leaves the centre.
void placeAt(Object& object, float radius, glm::vec3 up);

// Builds the planet at the origin; the runner stands on its top, facing -z,
// and the planet's surface there moves towards +z as it spins.
Planet buildPlanet(Scene& scene, const PlanetSettings& settings = {});

} // namespace gg
