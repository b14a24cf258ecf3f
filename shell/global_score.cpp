/*
 * Copies the saved scores into the run state once at start; from then on data flows one way, from
 * the run state to this component's fields and on to the displays. A value written to ScoreValue
 * or HighScoreValue is overwritten at the next update.
 */
#include "shell/global_score.h"

#include <string>

#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui/text.h"
#include "shell/run_state.h"
#include "shell/save_keys.h"

namespace gg {

std::span<const Handler<GlobalScore>> GlobalScore::handlers() {
  static constexpr Handler<GlobalScore> table[] = {{"ScoreReset", &GlobalScore::ScoreReset}};
  return table;
}

void GlobalScore::start() {
  RunState& run = runState(*this);
  run.TotalScore = store().read(keys::SavedScore);
  run.TotalHighScore = store().read(keys::SavedHighScore);
}

// A display that is unset or has no Text is skipped.
static void show(Object* display, int32_t value) {
  if (!display) return;
  if (auto* text = display->get<Text>()) text->setText(std::to_string(value));
}

void GlobalScore::update() {
  const RunState& run = runState(*this);
  ScoreValue = run.TotalScore;
  show(ScoreDisplay, ScoreValue);
  HighScoreValue = run.TotalHighScore;
  show(HighScoreDisplay, HighScoreValue);
}

void GlobalScore::ScoreReset() { runState(*this).TotalScore = 0; }

} // namespace gg
