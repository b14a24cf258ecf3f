#pragma once
// The end of the race on screen: the finish arch over the runner, the
// finish panel with the race score, the high score and the way out, the
// new-high-score banner, and the joke button with its comic pictures.
#include <glm/vec3.hpp>

namespace gg {

class LapManagement;
class MenuManager;
class Scene;

// Builds every part hidden and wires them into `laps`; the runner stands at
// `runner`. The way out loads the main menu through `menu`, the joke button
// calls TapMeJoke.
void buildFinishPanel(Scene& scene, glm::vec3 runner, LapManagement& laps, MenuManager& menu);

} // namespace gg
