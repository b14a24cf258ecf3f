#pragma once
// The race's pause screen: a dimmed shade over the race with a comic poster
// of the picked character, a continue button and an exit button to the main
// menu, all built hidden and wired into the pause menu.
namespace gg {

class CharacterChoice;
class MenuManager;
class PauseMenu;
class Scene;

// Builds the screen and wires `pause` to it, to the planet and runner of
// `choice` and to the five bodies. Call it after the race's own controls, so
// the shade covers them.
void buildPauseScreen(Scene& scene, PauseMenu& pause, const CharacterChoice& choice, MenuManager& menu);

} // namespace gg
