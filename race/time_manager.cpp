/*
 * DoSlowmotion, reached by name through the handler table, drops the clock's time scale, and
 * update raises it again a little each frame.
 */
#include "race/time_manager.h"

#include <algorithm>
#include <cassert>

#include "platform/clock.h"
#include "race/character_choice.h"

namespace gg {

namespace {

// The physics step as a share of the slowed time scale, early and late in
// the race.
constexpr double kEarlyStepShare = 0.05;
constexpr double kLateStepShare = 0.01;

} // namespace

std::span<const Handler<TimeManager>> TimeManager::handlers() {
  static constexpr Handler<TimeManager> table[] = {{"DoSlowmotion", &TimeManager::DoSlowmotion}};
  return table;
}

bool TimeManager::canSlowDown() const {
  assert(characterChoice && "TimeManager::characterChoice must be set to the race's CharacterChoice");
  return characterChoice->canSlowDown;
}

void TimeManager::DoSlowmotion() {
  const bool late = canSlowDown();
  Clock& clock = time();
  clock.setTimeScale(late ? slowerdownFactor : slowdownFactor);
  // Reads back the scale just set, so this must come second: early 0.02 * 0.05 = 0.001, late 0.01
  // * 0.01 = 0.0001.
  clock.setFixedDeltaTime(clock.timeScale() * (late ? kLateStepShare : kEarlyStepShare));
}

void TimeManager::update() {
  const double length = canSlowDown() ? slowerdownLength : slowdownLength;
  Clock& clock = time();
  // Unscaled time keeps the climb from slowing itself; from 0.02 it takes 0.98 * 5 = 4.9 real
  // seconds.
  clock.setTimeScale(std::clamp(clock.timeScale() + clock.unscaledDeltaTime() / length, 0.0, 1.0));
}

} // namespace gg
