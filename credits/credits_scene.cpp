#include "credits/credits_scene.h"

#include "shell/placeholder_scene.h"
#include "shell/ui_build.h"

namespace gg {

void buildCredits(Scene& scene) { addLoadingOverlay(scene, buildPlaceholder(scene, "Credits").menu); }

} // namespace gg
