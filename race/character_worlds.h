#pragma once
// Each character's own planet, which the mystery box's bonus swaps in for
// the planet the race starts on.
namespace gg {

class LapManagement;
class Object;
class Scene;
struct PlanetSettings;

// Builds jimWorld .. tomWorld as hidden children of `world`, each a comic
// retheme of the planet in its character's colours, and wires them into
// `laps`.
void buildCharacterWorlds(Scene& scene, Object& world, const PlanetSettings& settings, LapManagement& laps);

} // namespace gg
