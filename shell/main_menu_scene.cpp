#include "shell/main_menu_scene.h"

#include "platform/drift.h"
#include "platform/render/button_look.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/palette.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "shell/main_menu_boy.h"
#include "shell/menu_manager.h"
#include "shell/settings/player_settings.h"
#include "shell/settings/settings_build.h"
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

// Each entry's key colour, in the order of kEntries.
constexpr glm::vec4 kEntryColours[] = {palette::red, palette::orange, palette::purple, palette::blue, palette::green};

// The gas giant floating behind the menu: a banded planet with a tilted
// ring and a small moon, seen by the menu camera in the sun's light. Both
// turn slowly and bob, well clear of the menu's column; `slowing` times
// slower with reduced motion.
void addMenuBackdrop(Scene& scene, float slowing) {
  const auto drift = [slowing](DriftSettings d) {
    d.degreesPerSecond /= slowing;
    d.bobSeconds *= slowing;
    return d;
  };
  Object& camera = scene.create("menuCamera");
  camera.setPosition({0.0f, 0.0f, -12.0f});
  camera.lookAt({0.0f, 0.0f, 0.0f});
  camera.add<Camera>(CameraSettings{.fieldOfView = 50.0f, .background = palette::sky});
  scene.create("sun").add<Light>();

  Object& planet = scene.create("gasGiant");
  planet.setPosition({-8.6f, -3.0f, 3.0f});
  planet.setLocalEulerAngles({4.0f, 0.0f, -20.0f});
  planet.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::orange, .size = glm::vec3(5.0f), .smooth = true});
  planet.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::yellow, .offset = {0.0f, 0.9f, 0.0f}, .size = {4.62f, 0.5f, 4.62f}, .smooth = true, .outline = false});
  planet.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::red, .offset = {0.0f, -0.8f, 0.0f}, .size = {4.72f, 0.45f, 4.72f}, .smooth = true, .outline = false});
  planet.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::pink, .size = {8.4f, 0.25f, 8.4f}, .smooth = true});
  planet.add<Drift>(drift({.degreesPerSecond = 8.0f, .bobHeight = 0.25f, .bobSeconds = 7.0f}));

  Object& moon = scene.create("moon");
  moon.setPosition({7.6f, 3.6f, 3.0f});
  moon.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::purple, .size = glm::vec3(1.6f)});
  moon.add<Drift>(drift({.degreesPerSecond = -20.0f, .bobHeight = 0.35f, .bobSeconds = 5.0f, .bobPhase = 0.4f}));
}

} // namespace

void buildMainMenu(Scene& scene) {
  MenuManager& menu = addMenuManager(scene);
  auto& boy = scene.create("mainMenuBoy").add<MainMenuBoy>();

  // The reveal expects the logo, the name and every entry to start hidden.
  // The logo keeps clear of the moon above it and the planet below.
  boy.fartLogo = &addLabel(scene, "fartLogo", nullptr, {.offset = {0, -110}, .size = {1000, 380}},
                           {.text = "GAS GIANTS", .size = 180.0f, .colour = {1.0f, 0.85f, 0.1f, 1.0f}});
  boy.fartLogo->add<Image>(kapowBurst(palette::logoLime, palette::logoMagenta));
  boy.fartLogo->setActive(false);
  // Once the logo has gone the game's name stays, above the entries.
  boy.gameName = &hidden(addLabel(scene, "gameName", nullptr, {.anchor = {0.5f, 0.0f}, .offset = {0, 65}, .size = {700, 100}},
                                  {.text = "GAS GIANTS", .size = 84.0f, .colour = palette::yellow}));

  Object& column = scene.create("entries");
  float y = -330.0f;
  for (const MenuEntry& entry : kEntries) {
    Object& button =
        addButton(scene, entry.name, &column, {.offset = {0, y}, .size = {640, 130}}, entry.label, menu, entry.command);
    button.add<ButtonLook>(ButtonLookSettings{.released = kEntryColours[&entry - kEntries]});
    button.setActive(false);
    boy.*entry.field = &button;
    y += 165.0f;
  }

  addMusicPlayer(scene, false);
  addSettingsPanel(scene);
  addLoadingOverlay(scene, menu);
  // Reduced motion slows the scenery down.
  addMenuBackdrop(scene, settingsOf(scene).reducedMotion ? kReducedMotionSlowing : 1.0f);
}

} // namespace gg
