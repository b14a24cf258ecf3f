/*
 * One table of names and member pointers drives both the lookup by name and the reset, so a new
 * integer in RunState takes part in either only once it has a row there. Components reach the
 * state through their scene's engine.
 */
#include "shell/run_state.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/misuse.h"
#include "platform/scene.h"

namespace gg {

std::span<const RunStatic> runStatics() {
  static constexpr RunStatic table[] = {
      {"CharacterType", &RunState::CharacterType},   {"TotalScore", &RunState::TotalScore},
      {"TotalHighScore", &RunState::TotalHighScore}, {"TotalPoints", &RunState::TotalPoints},
      {"TotalPointsKim", &RunState::TotalPointsKim}, {"TotalPointsDon", &RunState::TotalPointsDon},
      {"TotalPointsTom", &RunState::TotalPointsTom},
  };
  return table;
}

// Matches the exact name, case included. The pointer leads into `run` itself, so writes through it
// change the run and it must not outlive it.
int32_t* findRunStatic(RunState& run, std::string_view name) {
  for (const RunStatic& entry : runStatics())
    if (entry.name == name) return &(run.*entry.value);
  return nullptr;
}

// `sounds` has no row in the table, which is why it keeps its value.
void resetRun(RunState& run) {
  for (const RunStatic& entry : runStatics()) run.*entry.value = 0;
}

RunState& runState(const Scene& scene) {
  GameState* game = scene.engine().services().game;
  require(game != nullptr, "the game's scenes need a RunState: hand one to the engine as Services::game");
  // The game's engines are only ever given a RunState.
  return static_cast<RunState&>(*game);
}

RunState& runState(const Component& component) { return runState(component.scene()); }

} // namespace gg
