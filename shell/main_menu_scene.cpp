#include "shell/main_menu_scene.h"

#include "platform/scene.h"
#include "shell/main_menu_boy.h"
#include "shell/menu_manager.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

// One row per menu entry, top to bottom.
struct MenuEntry {
  const char* name;
  const char* label;
  const char* command;
  Object* MainMenuBoy::*field;
};

constexpr MenuEntry kEntries[] = {
    {"playGame", "Race!", "LoadCharacterSelect", &MainMenuBoy::playGame},
    {"pickaFart", "Soundboard", "LoadPickAFart", &MainMenuBoy::pickaFart},
    {"fartAttack", "Prank Timer", "LoadFartAttack", &MainMenuBoy::fartAttack},
    {"credits", "Credits", "LoadCredits", &MainMenuBoy::credits},
    {"quitGame", "Quit", "QuitGame", &MainMenuBoy::quitGame},
};

} // namespace

void buildMainMenu(Scene& scene) {
  MenuManager& menu = addMenuManager(scene);
  auto& boy = scene.create("mainMenuBoy").add<MainMenuBoy>();

  // The reveal expects the logo and every entry to start hidden.
  boy.fartLogo = &addLabel(scene, "fartLogo", nullptr, {.offset = {0, -40}, .size = {1200, 420}},
                           {.text = "GAS GIANTS", .size = 180.0f, .colour = {1.0f, 0.85f, 0.1f, 1.0f}});
  boy.fartLogo->setActive(false);

  Object& column = scene.create("entries");
  float y = -330.0f;
  for (const MenuEntry& entry : kEntries) {
    Object& button =
        addButton(scene, entry.name, &column, {.offset = {0, y}, .size = {640, 130}}, entry.label, menu, entry.command);
    button.setActive(false);
    boy.*entry.field = &button;
    y += 165.0f;
  }

  addLoadingOverlay(scene, menu);
}

} // namespace gg
