/*
 * Builds the shared frame of an unfinished scene: a title, a notice and a way back. The menu
 * manager is made first because the back button needs it as its target, and both it and the
 * content root are returned for the caller to build on.
 */
#include "shell/placeholder_scene.h"

#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "shell/menu_manager.h"
#include "shell/ui_build.h"

namespace gg {

Placeholder buildPlaceholder(Scene& scene, const std::string& title) {
  MenuManager& menu = addMenuManager(scene);
  Object& root = scene.create("content");
  addLabel(scene, "title", &root, {.offset = {0, -200}, .size = {1400, 200}}, {.text = title, .size = 120.0f})
      .add<Image>(ImageSettings{.parts = {{.shape = ImageShape::Starburst, .size = {0.8f, 1.9f}, .fill = palette::red, .outlineWidth = 10.0f, .points = 22, .innerRatio = 0.8f}}});
  addLabel(scene, "comingSoon", &root, {.offset = {0, 0}, .size = {1400, 100}},
           {.text = "Coming soon - hold it in!", .size = 56.0f});
  // Pressing this ends in MenuManager::load, which asserts that the loading overlay is wired.
  addButton(scene, "goBack", &root, {.anchor = {0, 0}, .offset = {200, 100}, .size = {300, 130}}, "Menu", menu,
            "LoadMainMenu")
      .add<ButtonLook>(ButtonLookSettings{.released = palette::pink});
  return {menu, root};
}

} // namespace gg
