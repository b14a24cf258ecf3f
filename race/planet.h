#pragma once
// The race planet: a small cel-shaded world that the spin torque turns under
// the runner, with the scoring zones along the runner's path, the lap line
// across it and scenery around it.
#include <vector>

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

struct Planet {
  Object& world;
  Object& lapLine;
  std::vector<Object*> zones; // each carries a PointScorers, in path order
};

// Builds the planet at the origin; the runner stands on its top, facing -z,
// and the planet's surface there moves towards +z as it spins.
Planet buildPlanet(Scene& scene, const PlanetSettings& settings = {});

} // namespace gg
