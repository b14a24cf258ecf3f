#include "soundboard/soundboard_scene.h"

#include "shell/placeholder_scene.h"
#include "shell/ui_build.h"

namespace gg {

void buildSoundboard(Scene& scene) { addLoadingOverlay(scene, buildPlaceholder(scene, "Soundboard").menu); }

} // namespace gg
