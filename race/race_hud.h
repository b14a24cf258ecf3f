#pragma once
// The race's screen controls: banner, countdown, fart button and charger,
// hint, score and lap displays and the pause button.
namespace gg {

class CharacterChoice;
class GlobalScore;
class LapManagement;
class PauseMenu;
class Scene;

// Builds every control hidden, as the countdown expects, and wires them into
// the three components; the pause button calls `pause`.
void buildRaceHud(Scene& scene, CharacterChoice& choice, GlobalScore& score, LapManagement& laps, PauseMenu& pause);

} // namespace gg
