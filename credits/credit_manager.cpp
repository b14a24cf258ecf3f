/*
 * Plays a fixed timetable as a coroutine: start() launches it, and each row pauses, then activates
 * the object its member pointer selects on this manager.
 */
#include "credits/credit_manager.h"

#include <cassert>

#include "platform/object.h"

namespace gg {

namespace {

// One step of the roll: wait, then switch the object on.
struct RollStep {
  double wait;
  Object* CreditManager::*show;
};

// Waits count from the previous row, so lengthening one delays every later row.
constexpr RollStep kRoll[] = {
    {1.0, &CreditManager::credit1},  {1.0, &CreditManager::palm1},       {1.0, &CreditManager::palm2},
    {1.0, &CreditManager::credit1Text}, {3.0, &CreditManager::credit2}, {1.0, &CreditManager::credit2Text},
    {1.0, &CreditManager::goBack},
};

} // namespace

void CreditManager::start() { startSequence(CreditRoll()); }

Task<> CreditManager::CreditRoll() {
  for (const RollStep& step : kRoll) {
    co_await wait(step.wait);
    // Read after the wait, so the field's value at that moment counts.
    Object* target = this->*step.show;
    assert(target && "CreditManager: wire every credit object of the scene before it starts");
    target->setActive(true);
  }
}

} // namespace gg
