#pragma once
// The props that come out on particular laps of the race and stay: a bucket
// by a gate, a penguin, two craters and two jugs.
namespace gg {

class LapManagement;
class Object;
class Scene;
struct PlanetSettings;

// Builds them hidden beside the track on `world` and wires them into `laps`.
void buildLapProps(Scene& scene, Object& world, const PlanetSettings& settings, LapManagement& laps);

} // namespace gg
