#pragma once
// The lap scenery on the race planet: every animal, person and prop that
// EnviroMovement brings out lap by lap, standing by the runner's track.
namespace gg {

class EnviroMovement;
class LapManagement;
class Object;
class Scene;
struct PlanetSettings;

// Builds the scenery hidden on the planet `world` (so it turns with it), and
// the EnviroMovement that brings it out at the crossings `laps` counts.
EnviroMovement& addLapScenery(Scene& scene, Object& world, LapManagement& laps, const PlanetSettings& planet);

} // namespace gg
