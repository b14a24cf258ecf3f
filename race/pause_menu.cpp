#include "race/pause_menu.h"

#include "platform/adverts.h"
#include "platform/clock.h"
#include "platform/object.h"
#include "race/player_pos.h"
#include "race/real_time.h"
#include "shell/characters/roster.h"
#include "shell/run_state.h"
#include "shell/show_ad_when_ready.h"

namespace gg {

// One row per character, in character-number order.
struct PauseMenu::Row {
  Object* PauseMenu::*body;
  Object* PauseMenu::*cover;
};

constexpr PauseMenu::Row PauseMenu::kRows[roster::kCount] = {
    {&PauseMenu::jim, &PauseMenu::jimcover}, {&PauseMenu::bob, &PauseMenu::bobcover},
    {&PauseMenu::kim, &PauseMenu::kimcover}, {&PauseMenu::don, &PauseMenu::doncover},
    {&PauseMenu::tom, &PauseMenu::tomcover},
};

std::span<const Handler<PauseMenu>> PauseMenu::handlers() {
  static constexpr Handler<PauseMenu> table[] = {
      {"PauseClicked", &PauseMenu::PauseClicked},
      {"ContinueClicked", &PauseMenu::ContinueClicked},
      {"ShowAd", &PauseMenu::ShowAd},
  };
  return table;
}

const PauseMenu::Row* PauseMenu::row(int character) {
  if (character < 1 || character > roster::kCount) return nullptr;
  return &kRows[character - 1];
}

void PauseMenu::start() {
  adverts().initialize(gameId, testMode);
  CharacterImport = runState(*this).CharacterType;
  if (const Row* picked = row(CharacterImport)) (this->*picked->cover)->setActive(true);
}

void PauseMenu::PauseClicked() {
  // A second pause would remember the body already fastened to the turning
  // planet, and a later continue would put the runner back there.
  if (paused_) return;
  startSequence(PauseDelay());
}

Task<> PauseMenu::PauseDelay() {
  const Row* picked = row(CharacterImport);
  if (!picked) co_return;
  paused_ = true;
  const double from = time().unscaledTime();
  Object* body = this->*picked->body;
  body->add<PlayerPos>(*body);
  world->add<PlayerPos>(*world);
  exitScreen->setActive(true);
  // The body rides on the planet while the race runs on beneath the screen.
  body->setParent(world);
  askForAdvert();
  covers->setActive(true);
  co_await untilRealTime(time(), from + 1.0);
  continuebutt->setActive(true);
  co_await untilRealTime(time(), from + 2.0);
  exitbutt->setActive(true);
}

void PauseMenu::askForAdvert() {
  // One waiting advert serves every pause until it is shown; more would
  // come back to back over the running race once the placement fills.
  if (sequenceRunning(advert_)) return;
  advert_ = startSequence(ShowAdWhenReady());
}

void PauseMenu::ContinueClicked() {
  const Row* picked = row(CharacterImport);
  if (!picked) return;
  paused_ = false;
  Object* body = this->*picked->body;
  body->setParent(characterMain);
  PlayerPos* bodyPos = body->get<PlayerPos>();
  if (bodyPos) bodyPos->resetTransform();
  PlayerPos* worldPos = world->get<PlayerPos>();
  if (worldPos) worldPos->resetTransform();
  exitScreen->setActive(false);
  if (bodyPos) bodyPos->setEnabled(false);
  if (worldPos) worldPos->setEnabled(false);
}

void PauseMenu::ShowAd() { askForAdvert(); }

Task<> PauseMenu::ShowAdWhenReady() { co_await showAdWhenReady(adverts(), placementId); }

} // namespace gg
