#include "shell/placeholder_scene.h"

#include "platform/scene.h"
#include "shell/menu_manager.h"
#include "shell/ui_build.h"

namespace gg {

Placeholder buildPlaceholder(Scene& scene, const std::string& title) {
  MenuManager& menu = addMenuManager(scene);
  Object& root = scene.create("content");
  addLabel(scene, "title", &root, {.offset = {0, -200}, .size = {1400, 200}}, {.text = title, .size = 120.0f});
  addLabel(scene, "comingSoon", &root, {.offset = {0, 0}, .size = {1400, 100}},
           {.text = "Coming soon - hold it in!", .size = 56.0f});
  addButton(scene, "goBack", &root, {.anchor = {0, 0}, .offset = {200, 100}, .size = {300, 130}}, "Back", menu,
            "LoadMainMenu");
  return {menu, root};
}

} // namespace gg
