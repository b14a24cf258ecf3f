#pragma once
// The race score and the high score: loaded from the save when a scene
// holding this component starts, and shown on its two displays every frame.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class GlobalScore : public Behaviour<GlobalScore> {
public:
  static constexpr std::string_view Kind = "GlobalScore";
  static std::span<const Handler<GlobalScore>> handlers();

  int32_t ScoreValue = 0;           // copy of the run's TotalScore, refreshed every frame
  Object* ScoreDisplay = nullptr;   // shows ScoreValue
  int32_t HighScoreValue = 0;       // copy of the run's TotalHighScore, refreshed every frame
  Object* HighScoreDisplay = nullptr;

  // The race countdown is over: the race score starts again from 0. Nothing
  // is written to the save.
  void ScoreReset();

protected:
  void start() override;
  void update() override;
};

} // namespace gg
