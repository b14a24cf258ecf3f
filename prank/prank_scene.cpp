#include "prank/prank_scene.h"

#include "shell/placeholder_scene.h"
#include "shell/ui_build.h"

namespace gg {

void buildPrankTimer(Scene& scene) { addLoadingOverlay(scene, buildPlaceholder(scene, "Prank Timer").menu); }

} // namespace gg
