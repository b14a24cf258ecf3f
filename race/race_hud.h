#pragma once
// The race's screen controls: banner, countdown, fart button and charger,
// hint, score and lap displays and the way out.
namespace gg {

class CharacterChoice;
class GlobalScore;
class LapManagement;
class MenuManager;
class Scene;

// Builds every control hidden, as the countdown expects, and wires them into
// the three components.
void buildRaceHud(Scene& scene, CharacterChoice& choice, GlobalScore& score, LapManagement& laps, MenuManager& menu);

} // namespace gg
