/*
 * Runs one race for the picked character as a chain of timed sequences plus a press-driven fart
 * cycle. start() resolves the character to a table row, shuffles its sound bank and launches the
 * countdown, which at GO enables the controls and hands over to the planet's spin schedule. A
 * press goes through CheckCharger, which takes the lock, fires the fart and starts the refill that
 * later releases the lock. The sequences and the per-frame animation update share the idle, walk
 * and run flags, while the farter flags record how far the bank has been played.
 */
#include "race/character_choice.h"

#include <cassert>
#include <string>

#include "platform/animator.h"
#include "platform/constant_force.h"
#include "platform/handler_table.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "race/point_scorers_global.h"
#include "shell/characters/roster.h"
#include "shell/fart_bank.h"
#include "shell/global_score.h"
#include "shell/run_state.h"

namespace gg {

// One row per character, in character-number order.
struct CharacterChoice::Row {
  std::string_view name;
  // Members are named by pointer-to-member, so one constant table serves any instance; a use reads
  // this->*row.body.
  Object* CharacterChoice::*body;
  std::vector<Object*> CharacterChoice::*bank;
  Object* CharacterChoice::*swap;
  Object* CharacterChoice::*effects;
  Object* CharacterChoice::*fart;
};

namespace {

using C = CharacterChoice;

// The spin from the tenth second after GO on: each row sets the torque and
// holds it. The first rows (GO to the start of the run) are in EarthSpin.
struct SpinStep {
  float torque;
  double hold; // seconds until the next row
  bool slowMotionFromHere = false;
};

// A negative torque pushes the planet the other way. The slow-motion mark sits on the third row,
// so canSlowDown turns on 5 + 25 = 30 seconds into this schedule.
constexpr SpinStep kSpinSchedule[] = {
    {0.2f, 5},  {0.1f, 25}, {0.2f, 25, true}, {0.3f, 5},  {0.4f, 5},  {0.5f, 10}, {-0.3f, 10}, {0.1f, 5},
    {0.2f, 15}, {0.3f, 15}, {-0.1f, 10},      {0.1f, 15}, {0.2f, 10}, {0.3f, 15}, {-0.3f, 10}, {0.1f, 25},
    {0.2f, 10}, {0.3f, 15}, {-0.1f, 10},      {0.1f, 15}, {0.2f, 15}, {0.3f, 15}, {0.2f, 5},   {0.1f, 5},
    {-0.1f, 10}, {0.1f, 5}, {0.2f, 15},       {0.3f, 10}, {0.2f, 5},  {-0.1f, 15}, {0.1f, 10},
};

Button& buttonOn(Object& object) {
  Button* button = object.get<Button>();
  assert(button && "CharacterChoice::characterAction must carry the fart Button");
  return *button;
}

Slider& chargerOn(Object& object) {
  Slider* slider = object.get<Slider>();
  assert(slider && "CharacterChoice::fartCharger must carry the charger Slider");
  return *slider;
}

} // namespace

constexpr CharacterChoice::Row CharacterChoice::kRows[roster::kCount] = {
    {"Jim", &C::jimBody, &C::fartSoundersJim, &C::tempGO, &C::jimEffects, &C::jimFart},
    {"Bob", &C::bobBody, &C::fartSoundersBob, &C::tempGO2, &C::bobEffects, &C::bobFart},
    {"Kim", &C::kimBody, &C::fartSoundersKim, &C::tempGO3, &C::kimEffects, &C::kimFart},
    {"Don", &C::donBody, &C::fartSoundersDon, &C::tempGO4, &C::donEffects, &C::donFart},
    {"Tom", &C::tomBody, &C::fartSoundersTom, &C::tempGO5, &C::tomEffects, &C::tomFart},
};

// Character numbers start at 1 while the table starts at 0: 3 gives kRows[2], Kim. Zero, negative
// or too large numbers give null, which callers must check unless the number is already known to
// be valid.
const C::Row* CharacterChoice::row(int character) {
  if (character < 1 || character > roster::kCount) return nullptr;
  return &kRows[character - 1];
}

std::span<const Handler<CharacterChoice>> CharacterChoice::handlers() {
  // Built once, on the first call, and shared afterwards. The names come from kRows, so a renamed
  // row also renames its handlers. The PlayFarter family crosses twenty steps with five names,
  // from PlayFarter1Jim to PlayFarter20Tom.
  static const HandlerTable<C> table = [] {
    std::vector<std::string> names;
    for (const Row& r : kRows) names.emplace_back(r.name);
    HandlerTable<C> handlers;
    handlers.add("AnimationStates", &C::AnimationStates)
        .add("CharacterClicked", &C::CharacterClicked)
        .add("CheckCharger", &C::CheckCharger)
        .add("PlayFarters", &C::PlayFarters)
        .family("ShuffleFarters{}", &C::shuffle, named(names))
        .family("PlayFarter{}{}", &C::playFarter, numbered(1, kBankSteps), named(names));
    return handlers;
  }();
  return table.handlers();
}

void CharacterChoice::start() {
  CharacterImport = runState(*this).CharacterType;
  const Row* picked = row(CharacterImport);
  if (!picked) return; // no character picked: the race never begins
  if ((this->*picked->bank).size() < size_t(kBankSteps))
    log().warning("CharacterChoice: the " + std::string(picked->name) + " bank holds " +
                  std::to_string((this->*picked->bank).size()) + " of its " + std::to_string(kBankSteps) +
                  " sounds; the missing ones stay silent");
  // Must follow the null check above, because shuffle() dereferences the row without testing it.
  // The order made here lasts the whole race; a rewind replays it unchanged.
  shuffle(CharacterImport);
  (this->*picked->body)->setActive(true);
  startSequence(Countdown());
}

// The waits before GO add up to 12.5 seconds: 4 before the banner, 4 for its blinks and the pause
// after, then three signs of 1.5 each.
Task<> CharacterChoice::Countdown() {
  idle = true;
  co_await wait(4.0);
  // The get-ready banner blinks twice.
  readyRumble->setActive(true);
  co_await wait(1.0);
  readyRumble->setActive(false);
  co_await wait(1.0);
  readyRumble->setActive(true);
  co_await wait(1.0);
  readyRumble->setActive(false);
  exit->setActive(true);
  scoreLogo->setActive(true);
  lapsLogo->setActive(true);
  co_await wait(1.0);
  count3->setActive(true);
  co_await wait(1.5);
  count3->setActive(false);
  count2->setActive(true);
  co_await wait(1.5);
  count2->setActive(false);
  count1->setActive(true);
  co_await wait(1.5);
  // GO.
  count1->setActive(false);
  countGo->setActive(true);
  fartCharger->setActive(true);
  characterAction->setActive(true);
  globalScore->ScoreReset();
  myScore->setActive(true);
  myLaps->setActive(true);
  // idle has to drop as walk rises: AnimationStates tests idle first, so a leftover true would
  // keep walk from ever reaching the animator.
  idle = false;
  walk = true;
  startSequence(EarthSpin());
}

Task<> CharacterChoice::EarthSpin() {
  setSpinTorque(0.5f);
  co_await wait(2.0);
  countGo->setActive(false);
  co_await wait(2.0);
  // The tap hint blinks three times.
  tapMe->setActive(true);
  co_await wait(1.0);
  tapMe->setActive(false);
  co_await wait(2.0);
  tapMe->setActive(true);
  co_await wait(1.0);
  tapMe->setActive(false);
  co_await wait(1.0);
  tapMe->setActive(true);
  co_await wait(2.0);
  tapMe->setActive(false);
  // With this wait the steps since GO total 24 seconds (2 + 2 + 1 + 2 + 1 + 1 + 2 + 13), the
  // length of the walking phase under the opening torque of 0.5.
  co_await wait(13.0);
  walk = false;
  run = true;
  for (const SpinStep& step : kSpinSchedule) {
    if (step.slowMotionFromHere) canSlowDown = true;
    setSpinTorque(step.torque);
    co_await wait(step.hold);
  }
  // The last torque holds for the rest of the race.
}

void CharacterChoice::setSpinTorque(float x) {
  ConstantForce* spin = world->get<ConstantForce>();
  assert(spin && "CharacterChoice::world must carry the ConstantForce that spins it");
  spin->settings.torque = {x, 0.0f, 0.0f};
}

void CharacterChoice::AnimationStates() {
  const Row* picked = row(CharacterImport);
  if (!picked) return;
  Animator* animator = (this->*picked->body)->get<Animator>();
  assert(animator && "CharacterChoice: each character body must carry an Animator");
  // Only the first flag set is told, and nothing is ever cleared: the
  // animator moves on from idle to walk to run as the later ones arrive.
  if (idle) animator->setBool("Idle", true);
  else if (walk) animator->setBool("Walk", true);
  else if (run) animator->setBool("Run", true);
}

void CharacterChoice::CharacterClicked() { CheckCharger(); }

void CharacterChoice::CheckCharger() {
  // The lock also covers calls that arrive by handler name and so bypass the button's disabled
  // state. FillCharger is what releases it.
  if (charClicked) return;
  charClicked = true;
  buttonOn(*characterAction).setInteractable(false);
  chargerOn(*fartCharger).setValue(0.0f);
  PlayFarters();
  startSequence(FillCharger());
}

void CharacterChoice::PlayFarters() {
  const Row* picked = row(CharacterImport);
  if (!picked) return;
  isFarting = true;
  PointScorersGlobal* zones = pointScorersGlobal->get<PointScorersGlobal>();
  assert(zones && "CharacterChoice::pointScorersGlobal must carry the PointScorersGlobal");
  zones->CheckPointers();
  (this->*picked->fart)->setActive(true);
  (this->*picked->effects)->setActive(false);
  cameraShaker->setActive(true);
  dispatchBank(CharacterImport);
}

// Fills in 19 steps of 0.1 s, from 5 up to 95, then jumps to 100 at 1.9 s. The cloud gives way to
// the effects at that moment, but presses are accepted only after the remaining 0.25 s.
Task<> CharacterChoice::FillCharger() {
  Slider& charger = chargerOn(*fartCharger);
  for (int step = 0; step < 19; ++step) {
    charger.setValue(5.0f * float(step + 1));
    co_await wait(0.1);
  }
  charger.setValue(100.0f);
  const Row* picked = row(CharacterImport);
  if (picked) {
    (this->*picked->fart)->setActive(false);
    (this->*picked->effects)->setActive(true);
  }
  // The 1.9 is the loop's 19 waits of 0.1 s; change the loop and this figure together, or the
  // recharge no longer lasts kRecharge.
  co_await wait(kRecharge - 1.9);
  charClicked = false;
  buttonOn(*characterAction).setInteractable(true);
}

Task<> CharacterChoice::ShakerReloader() {
  co_await wait(kShake);
  cameraShaker->setActive(false);
  isFarting = false;
}

void CharacterChoice::shuffle(int character) {
  const Row& r = *row(character);
  shuffleBank(this->*r.bank, random(), this->*r.swap);
}

// Plays the first position not yet marked. With farter[0] to farter[2] set, k reaches 4 and
// bank[3] sounds. The twenty-first fart finds no free position and takes the rewind below.
void CharacterChoice::dispatchBank(int character) {
  for (int k = 1; k <= kBankSteps; ++k) {
    if (farter[size_t(k - 1)]) continue;
    playFarter(k, character);
    return;
  }
  // All twenty have sounded: the bank rewinds, and this fart is the first of
  // the next cycle.
  farter.fill(false);
  std::vector<Object*>& bank = this->*row(character)->bank;
  // Sound objects stay active after playing, and they play on being shown, so each must be
  // switched off before the new cycle can sound it again. The size test lets a short bank through.
  for (int position = kBankSteps - 1; position >= 0; --position)
    if (size_t(position) < bank.size()) bank[size_t(position)]->setActive(false);
  if (!bank.empty()) bank[0]->setActive(true);
  // Position 0 has just been used for this fart, so the next press goes on to step 2.
  farter[0] = true;
  startSequence(ShakerReloader());
}

void CharacterChoice::playFarter(int k, int character) {
  assert(k >= 1 && k <= kBankSteps && "CharacterChoice::playFarter: bank steps run from 1 to 20");
  const Row* picked = row(character);
  assert(picked && "CharacterChoice::playFarter: characters run from 1 to 5");
  // Marked even when the bank is too short to hold this step: the fart is then silent, but the
  // cycle still moves on instead of sticking at the gap.
  farter[size_t(k - 1)] = true;
  std::vector<Object*>& bank = this->*picked->bank;
  if (size_t(k - 1) < bank.size()) bank[size_t(k - 1)]->setActive(true);
  startSequence(ShakerReloader());
}

} // namespace gg
