#include "prank/attack_manager.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/diagnostics.h"
#include "platform/handler_table.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/fart_bank.h"
#include "shell/show_ad_when_ready.h"

namespace gg {

namespace {

// One row per delay button, shortest first. Every prank runs the same steps;
// only how long the hide-your-phone message stays differs. The waiting screen
// comes a second after it and goes a second before the fart, so the fart
// lands exactly `delay` seconds after the press, as the button promised.
struct PrankTiming {
  int delay;          // seconds from the press to the prank fart
  int hidePhoneFor;   // seconds the hide-your-phone message shows
  bool showsExitMenu; // the shortest prank offers a way out while it waits
};

constexpr PrankTiming kPranks[] = {
    {.delay = 10, .hidePhoneFor = 3, .showsExitMenu = true},
    {.delay = 20, .hidePhoneFor = 8, .showsExitMenu = false},
    {.delay = 30, .hidePhoneFor = 8, .showsExitMenu = false},
    {.delay = 60, .hidePhoneFor = 8, .showsExitMenu = false},
    {.delay = 120, .hidePhoneFor = 8, .showsExitMenu = false},
    {.delay = 180, .hidePhoneFor = 8, .showsExitMenu = false},
};
static_assert(std::all_of(std::begin(kPranks), std::end(kPranks),
                          [](const PrankTiming& t) { return t.delay - t.hidePhoneFor - 2 >= 0; }),
              "a prank's delay must leave room for its hide-your-phone message and the last two seconds");

// The delay buttons, in the order of kPranks and of the opening's reveal.
constexpr Object* AttackManager::*kDelayButtons[] = {
    &AttackManager::secs10,  &AttackManager::secs20,  &AttackManager::secs30,
    &AttackManager::minute1, &AttackManager::minute2, &AttackManager::minute3,
};

// The advert after each prank: placement N belongs to row N - 1 of kPranks.
constexpr std::string AttackManager::*kPlacements[] = {
    &AttackManager::placementId,  &AttackManager::placementId2, &AttackManager::placementId3,
    &AttackManager::placementId4, &AttackManager::placementId5, &AttackManager::placementId6,
};

// Whether power fart N (3..10) has been played: entry N - 3.
constexpr bool AttackManager::*kPowerFartPlayed[] = {
    &AttackManager::number3, &AttackManager::number4, &AttackManager::number5, &AttackManager::number6,
    &AttackManager::number7, &AttackManager::number8, &AttackManager::number9, &AttackManager::number10,
};
constexpr int kFirstPowerFart = 3;
constexpr int kLastPowerFart = 10;

Button& buttonOn(Object& object) {
  Button* button = object.get<Button>();
  assert(button && "AttackManager: a delay button or powa was wired to an object without a Button");
  return *button;
}

// Stops every sequence in `ids`; true when one of them was still running.
bool stopEach(Component& owner, std::vector<uint64_t>& ids) {
  bool cut = false;
  for (uint64_t id : ids) {
    if (owner.sequenceRunning(id)) cut = true;
    owner.stopSequence(id);
  }
  ids.clear();
  return cut;
}

// Keeps the ids of sequences still running, and `id` if it is one.
void remember(Component& owner, std::vector<uint64_t>& ids, uint64_t id) {
  std::erase_if(ids, [&owner](uint64_t each) { return !owner.sequenceRunning(each); });
  if (id != 0) ids.push_back(id);
}

// How a delay button's handler names its delay: Selected10Secs,
// Selected1Minute, Selected2Minutes.
std::string delayName(int seconds) {
  if (seconds < 60) return std::to_string(seconds) + "Secs";
  const int minutes = seconds / 60;
  return std::to_string(minutes) + (minutes == 1 ? "Minute" : "Minutes");
}

} // namespace

std::span<const Handler<AttackManager>> AttackManager::handlers() {
  using A = AttackManager;
  static const HandlerTable<A> table = [] {
    HandlerTable<A> handlers;
    const FamilyNumber delays{0, int(std::size(kPranks)) - 1, [](int row) { return delayName(kPranks[row].delay); }};
    handlers.family("Selected{}", &A::pickDelay, delays)
        .add("PleaseWait", &A::PleaseWait)
        .add("PlayPowaFart", &A::PlayPowaFart)
        .family("PlayNum{}", &A::playPowerFart, numbered(kFirstPowerFart, kLastPowerFart))
        .add("ShuffleFarts", &A::ShuffleFarts)
        .family("ShowAd{}", &A::startAdvert, numberedAfterFirst(int(std::size(kPlacements))));
    return handlers;
  }();
  return table.handlers();
}

void AttackManager::start() {
  adverts().initialize(gameId, testMode);
  if (fartSounds.size() < kSoundsPlayed)
    diagnostic("AttackManager: fartSounds holds " + std::to_string(fartSounds.size()) + " of the " +
               std::to_string(kSoundsPlayed) + " sounds a visit plays; the missing ones stay silent");
  ShuffleFarts();
  playSound(kOpeningFart);
  gotYou->setActive(true);
  startSequence(GotYouWait());
}

void AttackManager::ShuffleFarts() { shuffleBank(fartSounds, random(), tempGO); }

Task<> AttackManager::GotYouWait() {
  co_await wait(3.0);
  gotYou->setActive(false);
  co_await wait(1.0);
  selectTime->setActive(true);
  co_await wait(1.0);
  selectTime->setActive(false);
  choiceTitle->setActive(true);
  powa->setActive(true);
  for (Object* AttackManager::*field : kDelayButtons) {
    co_await wait(1.0);
    (this->*field)->setActive(true);
  }
  co_await wait(1.0);
  // All six come alive together, so an early tap cannot start a prank while
  // the last buttons are still arriving.
  for (Object* AttackManager::*field : kDelayButtons) buttonOn(*(this->*field)).setInteractable(true);
  goBack->setActive(true);
}


void AttackManager::pickDelay(int row) {
  goBack->setActive(false);
  powa->setActive(false);
  selectTime->setActive(false);
  choiceTitle->setActive(false);
  hidePhone->setActive(true);
  // The delay buttons never come back: one prank per visit.
  for (Object* AttackManager::*field : kDelayButtons) (this->*field)->setActive(false);
  startSequence(Prank(row));
}

Task<> AttackManager::Prank(int row) {
  const PrankTiming timing = kPranks[std::size_t(row)];
  // The fart itself is due on the audio clock, so it comes on time while
  // the screen is locked or the page hidden and no frame runs; the KAPOW
  // below shows with it, or as soon as frames come back.
  if (kPrankFart < fartSounds.size() && fartSounds[kPrankFart])
    if (auto* fart = fartSounds[kPrankFart]->get<AudioSource>()) fart->playAtClock(audio().clock() + timing.delay);
  co_await wait(timing.hidePhoneFor);
  hidePhone->setActive(false);
  co_await wait(1.0);
  fartWait->setActive(true);
  if (timing.showsExitMenu) exitMenu->setActive(true);
  // The waiting screen counts down to the fart with this sequence's own
  // one-second waits, so the number shown can never drift from the fart.
  Text* secondsLeft = countdown->get<Text>();
  assert(secondsLeft && "AttackManager::countdown must be a label (an object with a Text)");
  for (int left = timing.delay - timing.hidePhoneFor - 1; left > 1; --left) {
    secondsLeft->setText(std::to_string(left));
    co_await wait(1.0);
  }
  // A second before the fart: clear the screen and offer the power fart again.
  cutShortSequences();
  fartWait->setActive(false);
  waitPlease->setActive(false);
  powa->setActive(true);
  buttonOn(*powa).setInteractable(true);
  exitMenu->setActive(false);
  co_await wait(1.0);
  kapow->setActive(true);
  playSound(kPrankFart);
  co_await wait(1.0);
  kapow->setActive(false);
  fartWait->setActive(false);
  co_await wait(1.0);
  powa->setActive(false);
  startAdvert(row + 1);
  co_await wait(1.0);
  menu->setActive(true);
  co_await wait(1.0);
  fartMaster->setActive(true);
}

void AttackManager::cutShortSequences() {
  // The flags only say that one was started and has not cleared them yet; the
  // ids find every one still running, overlapping ones too.
  if (stopEach(*this, showWaits_)) isWaiting = false;
  // A power fart cut off here would leave its graphic over the KAPOW for
  // good; it goes with the sequence.
  if (stopEach(*this, powFarts_)) {
    pow->setActive(false);
    powerFarting = false;
  }
}

void AttackManager::PleaseWait() { remember(*this, showWaits_, startSequence(ShowWait())); }

Task<> AttackManager::ShowWait() {
  isWaiting = true;
  fartWait->setActive(false);
  co_await wait(1.0);
  waitPlease->setActive(true);
  co_await wait(3.0);
  waitPlease->setActive(false);
  co_await wait(1.0);
  fartWait->setActive(true);
  isWaiting = false;
}

void AttackManager::PlayPowaFart() {
  for (int n = kFirstPowerFart; n <= kLastPowerFart; ++n) {
    if (this->*kPowerFartPlayed[n - kFirstPowerFart]) continue;
    playPowerFart(n);
    return;
  }
  buttonOn(*powa).setInteractable(false);
}


void AttackManager::playPowerFart(int n) {
  this->*kPowerFartPlayed[n - kFirstPowerFart] = true;
  playSound(size_t(n - 1));
  remember(*this, powFarts_, startSequence(PowFart()));
}

Task<> AttackManager::PowFart() {
  powerFarting = true;
  pow->setActive(true);
  co_await wait(2.0);
  // Overlapping power farts share one graphic: the first to end hides it.
  pow->setActive(false);
  powerFarting = false;
}

void AttackManager::playSound(size_t index) {
  if (index >= fartSounds.size() || !fartSounds[index]) return;
  fartSounds[index]->setActive(true);
}


void AttackManager::startAdvert(int number) { startSequence(ShowAdWhenReady(number)); }

Task<> AttackManager::ShowAdWhenReady(int number) {
  co_await showAdWhenReady(adverts(), this->*kPlacements[number - 1]);
}

} // namespace gg
