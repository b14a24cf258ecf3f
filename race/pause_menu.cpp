#include "race/pause_menu.h"

#include "platform/adverts.h"
#include "platform/object.h"
#include "race/player_pos.h"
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

void PauseMenu::PauseClicked() { startSequence(PauseDelay()); }

Task<> PauseMenu::PauseDelay() {
  const Row* picked = row(CharacterImport);
  if (!picked) co_return;
  Object* body = this->*picked->body;
  body->add<PlayerPos>(*body);
  world->add<PlayerPos>(*world);
  exitScreen->setActive(true);
  // The body rides on the planet while the race runs on beneath the screen.
  body->setParent(world);
  startSequence(ShowAdWhenReady());
  covers->setActive(true);
  co_await wait(1.0);
  continuebutt->setActive(true);
  co_await wait(1.0);
  exitbutt->setActive(true);
}

void PauseMenu::ContinueClicked() {
  const Row* picked = row(CharacterImport);
  if (!picked) return;
  Object* body = this->*picked->body;
  body->setParent(characterMain);
  // The first found is the oldest pause's: a second pause's waits for the
  // next continue.
  PlayerPos* bodyPos = body->get<PlayerPos>();
  if (bodyPos) bodyPos->resetTransform();
  PlayerPos* worldPos = world->get<PlayerPos>();
  if (worldPos) worldPos->resetTransform();
  exitScreen->setActive(false);
  if (bodyPos) bodyPos->setEnabled(false);
  if (worldPos) worldPos->setEnabled(false);
}

void PauseMenu::ShowAd() { startSequence(ShowAdWhenReady()); }

Task<> PauseMenu::ShowAdWhenReady() { co_await showAdWhenReady(adverts(), placementId); }

} // namespace gg
