#include "credits/score_manager.h"

#include <cassert>
#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/ui/text.h"
#include "shell/run_state.h"

namespace gg {

namespace {

// One step of the scoreboard: wait, switch the object on, then, for a number,
// write the run's value as it is at that moment.
struct ScoreStep {
  double wait;
  Object* ScoreManager::*show;
  const int32_t RunState::*number = nullptr;
};

constexpr ScoreStep kOrder[] = {
    {1.0, &ScoreManager::scoreboardText},
    {1.0, &ScoreManager::palm1},
    {1.0, &ScoreManager::palm2},
    {1.0, &ScoreManager::highscoreTitle},
    {1.0, &ScoreManager::myHighscore, &RunState::TotalHighScore},
    {1.0, &ScoreManager::lastGameText},
    {1.0, &ScoreManager::lastGameScore, &RunState::TotalScore},
    {1.0, &ScoreManager::goBack},
};

} // namespace

void ScoreManager::start() { startSequence(ScoreOrder()); }

Task<> ScoreManager::ScoreOrder() {
  for (const ScoreStep& step : kOrder) {
    co_await wait(step.wait);
    Object* target = this->*step.show;
    assert(target && "ScoreManager: wire every scoreboard object of the scene before it starts");
    target->setActive(true);
    if (!step.number) continue;
    Text* text = target->get<Text>();
    assert(text && "ScoreManager: myHighscore and lastGameScore need a Text to show their number");
    text->setText(std::to_string(runState(*this).*step.number));
  }
}

} // namespace gg
