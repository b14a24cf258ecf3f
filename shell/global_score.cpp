/*
 * Loads the two saved scores into statics at start, then each frame copies them into the
 * component's fields and onto the displays.
 */
#include "shell/global_score.h"

#include <string>

#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui/text.h"
#include "shell/save_keys.h"

namespace gg {

std::span<const Handler<GlobalScore>> GlobalScore::handlers() {
  static constexpr Handler<GlobalScore> table[] = {{"ScoreReset", &GlobalScore::ScoreReset}};
  return table;
}

// Overwrites both statics, so a total not yet in the save is lost here.
void GlobalScore::start() {
  TotalScore = store().read(keys::SavedScore);
  TotalHighScore = store().read(keys::SavedHighScore);
}

// A display that is not wired, or has no Text, is skipped.
static void show(Object* display, int32_t value) {
  if (!display) return;
  if (auto* text = display->get<Text>()) text->setText(std::to_string(value));
}

void GlobalScore::update() {
  ScoreValue = TotalScore;
  show(ScoreDisplay, ScoreValue);
  HighScoreValue = TotalHighScore;
  show(HighScoreDisplay, HighScoreValue);
}

void GlobalScore::ScoreReset() { TotalScore = 0; }

} // namespace gg
