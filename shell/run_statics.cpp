/*
 * Gives the statics of three classes names, so that other code can list, find or reset them
 * without knowing their owners.
 */
#include "shell/run_statics.h"

#include "select/character_selection.h"
#include "shell/global_score.h"
#include "shell/reward_points.h"

namespace gg {

std::span<const RunStatic> runStatics() {
  // Entries hold addresses, so writing through one changes the owner's static. A static left out
  // of this table is neither found nor reset.
  static const RunStatic table[] = {
      {"CharacterType", &CharacterSelection::CharacterType},
      {"TotalScore", &GlobalScore::TotalScore},
      {"TotalHighScore", &GlobalScore::TotalHighScore},
      {"TotalPoints", &RewardPoints::TotalPoints},
      {"TotalPointsKim", &RewardPoints::TotalPointsKim},
      {"TotalPointsDon", &RewardPoints::TotalPointsDon},
      {"TotalPointsTom", &RewardPoints::TotalPointsTom},
  };
  return table;
}

int32_t* findRunStatic(std::string_view name) {
  for (const RunStatic& entry : runStatics())
    if (entry.name == name) return entry.value;
  return nullptr;
}

// Only memory changes; the save keeps its values.
void resetRunStatics() {
  for (const RunStatic& entry : runStatics()) *entry.value = 0;
}

} // namespace gg
