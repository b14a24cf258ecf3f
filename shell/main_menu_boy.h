#pragma once
// The main menu's start: initialises the advert service, then reveals the
// logo and the five entries one after another.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "shell/ad_settings.h"

namespace gg {

class Object;

class MainMenuBoy : public Behaviour<MainMenuBoy> {
public:
  static constexpr std::string_view Kind = "MainMenuBoy";

  Object* fartLogo = nullptr;
  Object* gameName = nullptr; // the game's name, shown from when the logo goes
  Object* playGame = nullptr;
  Object* fartAttack = nullptr;
  Object* pickaFart = nullptr;
  Object* credits = nullptr;
  Object* quitGame = nullptr;

protected:
  void start() override;

private:
  // The logo from 1 s to 3 s, then the name, then the entries at 4, 5, 6,
  // 7 and 10 s.
  Task<> OrderMenu();

  std::string gameId{kGameId};
  bool testMode = false;
};

} // namespace gg
