#include "shell/scene_table.h"

#include "credits/credits_scene.h"
#include "prank/prank_scene.h"
#include "race/race_scene.h"
#include "select/character_select_scene.h"
#include "shell/main_menu_scene.h"
#include "soundboard/soundboard_scene.h"

namespace gg {

SceneTable gameScenes() {
  return {buildMainMenu, buildCharacterSelect, buildRace, buildPrankTimer, buildCredits, buildSoundboard};
}

} // namespace gg
