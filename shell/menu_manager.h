#pragma once
// Navigation between scenes: the commands that every scene's buttons use to
// load another scene (behind the loading overlay) or to quit.
#include <span>
#include <string_view>

#include "platform/component.h"

namespace gg {

class Object;

class MenuManager : public Behaviour<MenuManager> {
public:
  static constexpr std::string_view Kind = "MenuManager";
  static std::span<const Handler<MenuManager>> handlers();

  Object* loading = nullptr;   // part of the loading overlay
  Object* reloading = nullptr; // part of the loading overlay
  Object* loadBG = nullptr;    // the overlay's backdrop

  void LoadMainMenu();
  void LoadCharacterSelect();
  void LoadLevel1();
  void LoadFartAttack();
  void LoadCredits();
  void LoadPickAFart();
  // Ends the application; no loading overlay.
  void QuitGame();

private:
  // Shows the overlay, then loads: the overlay goes with the scene it is in.
  void load(int buildIndex);
};

} // namespace gg
