/*
 * Sets up adverts, then reveals the menu in a coroutine that pauses at each wait.
 */
#include "shell/main_menu_boy.h"

#include <cassert>

#include "platform/adverts.h"
#include "platform/object.h"

namespace gg {

void MainMenuBoy::start() {
  assert(fartLogo && gameName && "MainMenuBoy: the scene must wire the logo and the game's name");
  adverts().initialize(gameId, testMode);
  startSequence(OrderMenu());
}

// Each wait counts from the step before, so changing one shifts everything after it: 1 + 2 + 1
// puts playGame at 4 s.
Task<> MainMenuBoy::OrderMenu() {
  co_await wait(1.0);
  fartLogo->setActive(true);
  co_await wait(2.0);
  fartLogo->setActive(false);
  gameName->setActive(true);
  co_await wait(1.0);
  playGame->setActive(true);
  // The soundboard entry comes before the prank timer's.
  co_await wait(1.0);
  pickaFart->setActive(true);
  co_await wait(1.0);
  fartAttack->setActive(true);
  co_await wait(1.0);
  credits->setActive(true);
  co_await wait(3.0);
  quitGame->setActive(true);
}

} // namespace gg
