/*
 * Turns the command names that buttons carry into scene loads or an exit. The handler table pairs
 * each name with a method, and each Load method hands its build index to load, which shows the
 * overlay before asking the engine for the scene.
 */
#include "shell/menu_manager.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "shell/scene_index.h"

namespace gg {

std::span<const Handler<MenuManager>> MenuManager::handlers() {
  // The names must match the buttons' command strings exactly, such as "LoadCredits" in the main
  // menu.
  static constexpr Handler<MenuManager> table[] = {
      {"LoadMainMenu", &MenuManager::LoadMainMenu},
      {"LoadCharacterSelect", &MenuManager::LoadCharacterSelect},
      {"LoadLevel1", &MenuManager::LoadLevel1},
      {"LoadFartAttack", &MenuManager::LoadFartAttack},
      {"LoadCredits", &MenuManager::LoadCredits},
      {"LoadPickAFart", &MenuManager::LoadPickAFart},
      {"QuitGame", &MenuManager::QuitGame},
  };
  return table;
}

void MenuManager::load(int buildIndex) {
  // All three parts must be wired before any Load command runs.
  for (Object* part : {loadBG, loading, reloading}) {
    assert(part && "MenuManager: the scene did not wire its loading overlay");
    part->setActive(true);
  }
  engine().loadScene(buildIndex);
}

void MenuManager::LoadMainMenu() { load(scenes::MainMenu); }
void MenuManager::LoadCharacterSelect() { load(scenes::CharacterSelect); }
void MenuManager::LoadLevel1() { load(scenes::Race); }
void MenuManager::LoadFartAttack() { load(scenes::PrankTimer); }
void MenuManager::LoadCredits() { load(scenes::Credits); }
void MenuManager::LoadPickAFart() { load(scenes::Soundboard); }
void MenuManager::QuitGame() { engine().quit(); }

} // namespace gg
