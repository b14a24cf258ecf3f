#include "race/lap_management.h"

#include <cassert>
#include <string>

#include "platform/adverts.h"
#include "platform/collider.h"
#include "platform/handler_table.h"
#include "platform/object.h"
#include "platform/ui/text.h"
#include "race/enviro_movement.h"
#include "shell/run_state.h"

namespace gg {

using L = LapManagement;

// One row per lap count that does something: the part run once when the
// count is reached, the part run every frame while it holds, and the prop
// that comes out with it.
struct LapManagement::LapRow {
  int lap;
  void (L::*once)() = nullptr;
  void (L::*everyFrame)() = nullptr;
  Object* L::*prop = nullptr;
};

const LapManagement::LapRow LapManagement::kLapRows[] = {
    {.lap = 1, .once = &L::startLights, .everyFrame = &L::showBox},
    {.lap = 2, .once = &L::stopLights, .everyFrame = &L::offerCollecting, .prop = &L::bucketbyGate},
    {.lap = 3, .prop = &L::penguin},
    {.lap = 4, .prop = &L::crater4},
    {.lap = 5, .prop = &L::crater6},
    {.lap = 7, .prop = &L::jugr7},
    {.lap = 8, .prop = &L::jugr8},
    {.lap = kFinalLap, .once = &L::startRaceOver, .everyFrame = &L::hideRaceControls},
};

namespace {

// The gems, in the order they come out and go.
constexpr Object* L::*kGemFields[L::kGems] = {&L::gem1, &L::gem2, &L::gem3, &L::gem4,
                                              &L::gem5, &L::gem6, &L::gem7, &L::gem8};

constexpr int kMysteryBonus = 1000;
constexpr double kGemStep = 0.1; // seconds between one gem and the next

} // namespace

std::span<const Handler<LapManagement>> LapManagement::handlers() {
  static const HandlerTable<L> table = [] {
    HandlerTable<L> handlers;
    handlers.add("LapRoundManager", &L::LapRoundManager)
        .add("FinishCamera", &L::FinishCamera)
        .add("CheckScore", &L::CheckScore)
        .add("TapMeJoke", &L::TapMeJoke)
        .add("ChangeWorld", &L::ChangeWorld)
        .add("ShowAd", &L::ShowAd)
        .add("MysteryClicked", &L::MysteryClicked)
        .add("MysteryCollected", &L::MysteryCollected);
    return handlers;
  }();
  return table.handlers();
}

void LapManagement::start() {
  adverts().initialize(gameId, testMode);
  Collider* capsule = playerTag->get<Collider>();
  assert(capsule && capsule->settings.shape == ColliderShape::Capsule &&
         "LapManagement::playerTag must carry the runner's capsule Collider");
  capsule->settings.isTrigger = true;
  CharacterImport = runState(*this).CharacterType;
  // A count the scene starts from has had its laps already.
  rowsReached_ = lapsDone;
}

void LapManagement::onTriggerEnter(Object&) {
  // Whatever came in, it is a lap.
  ++lapsDone;
  if (lapsDone >= 1 && lapsDone <= kFinalLap) crossingScores_[size_t(lapsDone)] = runState(*this).TotalScore;
  Text* text = lapCounter->get<Text>();
  assert(text && "LapManagement::lapCounter must be a label (an object with a Text)");
  text->setText(std::to_string(lapsDone));
  assert(enviroMovement && "LapManagement::enviroMovement must name the race's EnviroMovement");
  enviroMovement->LapAppearances();
  enter = true;
  exit = false;
}

std::optional<int32_t> LapManagement::crossingScore(int crossing) const {
  if (crossing < 1 || crossing > kFinalLap) return std::nullopt;
  return crossingScores_[size_t(crossing)];
}

void LapManagement::LapRoundManager() {
  const auto rowOf = [](int lap) -> const LapRow* {
    for (const LapRow& row : kLapRows)
      if (row.lap == lap) return &row;
    return nullptr;
  };
  // Every count reached since the last frame runs its one-off part, so two
  // crossings in one frame still end the race at eleven.
  for (; rowsReached_ < lapsDone; ++rowsReached_) {
    const LapRow* reached = rowOf(rowsReached_ + 1);
    if (reached && reached->once) (this->*reached->once)();
  }
  const LapRow* current = rowOf(lapsDone);
  if (!current) return;
  if (current->prop) (this->*current->prop)->setActive(true);
  if (current->everyFrame) (this->*current->everyFrame)();
}

// Lap 1: the closed box, and the prompt to open it once a crossing is made.
void LapManagement::showBox() {
  if (boxExploded) return;
  box1->setActive(true);
  clickMysteryCanvas->setActive(enter);
}

// Lap 2: the box can no longer be opened; the gems wait to be collected.
void LapManagement::offerCollecting() {
  clickMysteryCanvas->setActive(false);
  box1->setActive(false);
  if (!boxCollected) collectMysteryCanvas->setActive(enter);
}

void LapManagement::startLights() { lights_ = startSequence(MysteryLights()); }

void LapManagement::stopLights() {
  // Stopped early, the light stays as its last blink left it.
  stopSequence(lights_);
  lights_ = 0;
}

Task<> LapManagement::MysteryLights() {
  for (int step = 1; step <= kLightSteps; ++step) {
    spotLight1->setActive(step % 2 == 1);
    co_await wait(1.0);
  }
}

void LapManagement::MysteryClicked() {
  if (boxExploded) return; // one box, opened once
  boxExploded = true;
  clickMysteryCanvas->setActive(false);
  startSequence(MysteryBoxEvents());
}

Task<> LapManagement::MysteryBoxEvents() {
  box2->setActive(true);
  box1->setActive(false);
  explosion->setActive(true);
  for (Object* L::*gem : kGemFields) {
    co_await wait(kGemStep);
    (this->*gem)->setActive(true);
  }
  co_await wait(1.0);
  explosion->setActive(false);
  box2->setActive(false);
}

void LapManagement::MysteryCollected() {
  if (boxCollected) return; // one bonus per race
  if (lapsDone >= kFinalLap) return; // the race is over: the bonus would count for nothing
  boxCollected = true;
  collectMysteryCanvas->setActive(false);
  startSequence(MysteryCollectedEvents());
}

Task<> LapManagement::MysteryCollectedEvents() {
  // The bonus shows at once; it reaches the save with the next zone score.
  runState(*this).TotalScore += kMysteryBonus;
  ChangeWorld();
  expoCollected->setActive(true);
  for (Object* L::*gem : kGemFields) {
    co_await wait(kGemStep);
    if (gem == kGemFields[0]) box2->setActive(false);
    (this->*gem)->setActive(false);
  }
  co_await wait(1.0);
  expoCollected->setActive(false);
}

} // namespace gg
