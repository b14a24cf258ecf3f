#include "select/rewarded_process.h"

#include <cassert>

#include "platform/adverts.h"
#include "platform/handler_table.h"
#include "platform/misuse.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "select/character_selection.h"
#include "shell/characters/roster.h"
#include "shell/run_state.h"
#include "shell/save_keys.h"
#include "shell/show_ad_when_ready.h"

namespace gg {

using RP = RewardedProcess;

// One row per lockable character, Bob to Tom.
struct RewardedProcess::Row {
  int32_t RunState::*points;
  // The store key under which grant saves that same counter.
  std::string_view key;
  std::string RP::*placement;
  Object* RP::*lock;
  Object* RP::*selectBut;
  Object* RP::*description;
  Object* RP::*present;
  Object* RP::*yesButton;
  bool RP::*clicked;
};

namespace {
// Also the offset from character number to row index, so it must match the first row of the table.
constexpr int kFirstLockable = 2; // Bob; Jim is never locked
constexpr int kLastLockable = 5;  // Tom
} // namespace

const RP::Row RP::kRows[] = {
    {&RunState::TotalPoints, keys::SavedPoints, &RP::placementId, &RP::unlockBob, &RP::bobSelectBut,
     &RP::rewardedDesBob, &RP::bobPresent, &RP::buttonYesBob, &RP::bobClicked},
    {&RunState::TotalPointsKim, keys::SavedPointsKim, &RP::placementId2, &RP::unlockKim, &RP::kimSelectBut,
     &RP::rewardedDesKim, &RP::kimPresent, &RP::buttonYesKim, &RP::kimClicked},
    {&RunState::TotalPointsDon, keys::SavedPointsDon, &RP::placementId3, &RP::unlockDon, &RP::donSelectBut,
     &RP::rewardedDesDon, &RP::donPresent, &RP::buttonYesDon, &RP::donClicked},
    {&RunState::TotalPointsTom, keys::SavedPointsTom, &RP::placementId4, &RP::unlockTom, &RP::tomSelectBut,
     &RP::rewardedDesTom, &RP::tomPresent, &RP::buttonYesTom, &RP::tomClicked},
};

const RP::Row& RP::row(int character) {
  require(character >= kFirstLockable && character <= kLastLockable,
          "RewardedProcess: the lockable characters are 2 Bob to 5 Tom");
  return kRows[character - kFirstLockable];
}

std::span<const Handler<RP>> RP::handlers() {
  static const HandlerTable<RP> table = [] {
    HandlerTable<RP> handlers;
    handlers.family("Check{}Unlock", &RP::check, roster::names(kFirstLockable))
        .family("{}Unlock", &RP::open, roster::names(kFirstLockable))
        .family("{}Yes", &RP::yes, roster::names(kFirstLockable))
        .family("ShowAd{}", &RP::showAd, numberedAfterFirst(kLastLockable - kFirstLockable + 1))
        .add("NoClicked", &RP::NoClicked);
    return handlers;
  }();
  return table.handlers();
}

void RP::start() {
  adverts().initialize(gameId, testMode);
  // Characters that already have points are opened here, without waiting for the first update.
  for (int c = kFirstLockable; c <= kLastLockable; ++c) check(c);
}

void RP::update() {
  assert(characterSelection && "RewardedProcess::characterSelection must be wired to the scene's CharacterSelection");
  // After a pick the checks stop, so no select button comes back.
  if (characterSelection->playerSelected) return;
  // Polling means a point added anywhere in the game opens its character by the next frame, with
  // no call to this class.
  for (int c = kFirstLockable; c <= kLastLockable; ++c) check(c);
}

// Placement 1 is the first lockable character's.
void RP::showAd(int placement) { startSequence(ShowAdWhenReady(kFirstLockable + placement - 1)); }

void RP::check(int character) {
  if (runState(*this).*row(character).points > 0) unlock(character);
}

// Called every frame for a character with points, so it only sets states and must not count, store
// or start anything.
void RP::unlock(int character) {
  const Row& r = row(character);
  Object& select = *(this->*r.selectBut);
  select.setActive(true);
  Button* button = select.get<Button>();
  assert(button && "RewardedProcess: a lockable character's select button needs a Button");
  // Showing the object and enabling its button are separate states, and the button needs both to
  // take a press.
  button->setInteractable(true);
  (this->*r.lock)->setActive(false);
}

void RP::open(int character) { startSequence(Panel(character)); }

Task<> RP::Panel(int character) {
  const Row& r = row(character);
  unlockPanel->setActive(true);
  rewardedVidText->setActive(true);
  co_await wait(1.0);
  (this->*r.description)->setActive(true);
  co_await wait(1.0);
  (this->*r.present)->setActive(true);
  co_await wait(1.0);
  // The answers appear last, 3 s after the tap, once the offer, description and present are all
  // up.
  buttonNo->setActive(true);
  (this->*r.yesButton)->setActive(true);
  // The hand blinks in a sequence of its own, so the panel's sequence ends here without waiting
  // for it.
  startSequence(HandPoint());
}

Task<> RP::HandPoint() {
  for (int blink = 0; blink < 3; ++blink) {
    // Each round starts with the pause, so the hand first shows at 0.5 s, hides at 1.0 s and is
    // hidden for the last time at 3.0 s.
    co_await wait(0.5);
    hand->setActive(true);
    co_await wait(0.5);
    hand->setActive(false);
  }
}

void RP::yes(int character) {
  this->*row(character).clicked = true;
  startSequence(ShowAdWhenReady(character));
}

Task<> RP::ShowAdWhenReady(int character) {
  // The placement name is read from the component's own string, which stays in place while the
  // sequence waits.
  const bool requested = co_await showAdWhenReady(adverts(), this->*row(character).placement);
  // The point comes with the request to show, however the advert ends.
  if (requested) grant(character);
}

void RP::NoClicked() {
  // Parts of all four characters are switched off, so the caller need not know whose panel is
  // open.
  for (Object* part : {unlockPanel, buttonNo, buttonYesBob, buttonYesDon, buttonYesKim, buttonYesTom,
                       rewardedVidText, rewardedDesBob, rewardedDesDon, rewardedDesKim, rewardedDesTom, bobPresent,
                       kimPresent, donPresent, tomPresent})
    part->setActive(false);
}

void RP::grant(int character) {
  const Row& r = row(character);
  int32_t& points = runState(*this).*r.points;
  points += 1;
  store().write(r.key, points);
  NoClicked();
  // A grant that lands after a pick (an advert that filled late) still
  // keeps its point, but brings back no select button: one pick a visit.
  if (characterSelection->playerSelected) {
    (this->*r.lock)->setActive(false);
    return;
  }
  unlock(character);
  startSequence(Celebrate(character));
}

Task<> RP::Celebrate(int character) {
  // The first frame that runs after the grant: the advert asked to show
  // covers the game until it ends, and the player sees the unlock after it.
  co_await wait(0.0);
  characterSelection->celebrate(character);
}

} // namespace gg
