#pragma once
// The race's screen controls: banner, countdown, fart button and charger,
// hint, score and lap displays and the pause button; and the cues of what a
// fart would do and of what it did.
#include <vector>

namespace gg {

class CharacterChoice;
class GlobalScore;
class LapManagement;
class Object;
class PauseMenu;
class PointScorersGlobal;
class Scene;

// Builds every control hidden, as the countdown expects, and wires them into
// the three components; the pause button calls `pause`.
void buildRaceHud(Scene& scene, CharacterChoice& choice, GlobalScore& score, LapManagement& laps, PauseMenu& pause);

// Builds what tells the player when to press and what a fart did: the cue
// on the zones' `glows` (one per entry of `zones`' list) and the FART!
// button, and the points, combo, note and hint over the race. After
// buildRaceHud, whose fart button it pulses.
void buildFartCues(Scene& scene, CharacterChoice& choice, PointScorersGlobal& zones, const std::vector<Object*>& glows);

} // namespace gg
