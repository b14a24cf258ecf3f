#pragma once
// The mystery box of laps 1 and 2: the box under its blinking light on the
// track ahead of the runner, its eight gems and two bursts, and the prompts
// to open it and to collect the gems.
namespace gg {

class LapManagement;
class Scene;
struct PlanetSettings;

// Builds every part hidden and wires them into `laps`; the prompts' buttons
// call its MysteryClicked and MysteryCollected.
void buildMysteryBox(Scene& scene, const PlanetSettings& planet, LapManagement& laps);

} // namespace gg
