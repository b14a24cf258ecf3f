#pragma once
// What outlives a scene in one run of the game: the character picked, the
// race score and high score, and the unlock points of the four lockable
// characters. Whoever runs the engine owns one (the game's session, the
// script driver, a test's harness) and hands it over as Services::game; the
// components reach it through runState(). A new run starts from a new one,
// every integer 0.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/game_state.h"

namespace gg {

class Component;
class Scene;
class SoundLibrary;

struct RunState final : GameState {
  // Character number picked for the race (1 Jim, 2 Bob, 3 Kim, 4 Don,
  // 5 Tom); 0 until the first pick of this run.
  int32_t CharacterType = 0;
  int32_t TotalScore = 0;     // race score of the current or last race
  int32_t TotalHighScore = 0; // best race score
  int32_t TotalPoints = 0;    // Bob's unlock points
  int32_t TotalPointsKim = 0;
  int32_t TotalPointsDon = 0;
  int32_t TotalPointsTom = 0;

  // The game's sounds, owned beside this state and outliving the run.
  const SoundLibrary* sounds = nullptr;
};

// One integer of the run state by the name scripts give it.
struct RunStatic {
  std::string_view name;
  int32_t RunState::*value;
};

// Every integer by its name, in the order of RunState.
std::span<const RunStatic> runStatics();
// The integer of `run` called `name`; nullptr when none is.
int32_t* findRunStatic(RunState& run, std::string_view name);
// A new run on the same sounds: every integer back to 0.
void resetRun(RunState& run);

// The run state of the engine a component or scene runs in.
RunState& runState(const Component& component);
RunState& runState(const Scene& scene);

} // namespace gg
