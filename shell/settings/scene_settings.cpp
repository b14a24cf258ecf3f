/*
 * Applies the player's settings to a built scene, adding the caption line and the buzz whatever
 * their switches say.
 */
#include "shell/settings/scene_settings.h"

#include "platform/scene.h"
#include "platform/ui/text.h"
#include "shell/settings/caption_line.h"
#include "shell/settings/fart_buzz.h"
#include "shell/settings/player_settings.h"

namespace gg {

void stepLabels(Scene& scene, bool larger) {
  // The factors are reciprocal, so a 50 label goes to 60 and back to 50.
  const float step = larger ? kLargerTextStep : 1.0f / kLargerTextStep;
  for (Component* component : scene.components())
    if (auto* text = dynamic_cast<Text*>(component)) text->setSize(text->settings().size * step);
}

void applyPlayerSettings(Scene& scene) {
  // Runs before the caption line is added, so it steps only labels already built.
  if (settingsOf(scene).largerText) stepLabels(scene, true);
  addCaptionLine(scene);
  scene.create("haptics").add<FartBuzz>();
}

} // namespace gg
