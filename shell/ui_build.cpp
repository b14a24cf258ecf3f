#include "shell/ui_build.h"

#include "platform/scene.h"
#include "platform/ui/button.h"
#include "shell/menu_manager.h"

namespace gg {

Object& addLabel(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text) {
  Object& object = scene.create(std::move(name), parent);
  object.add<UiRect>(rect);
  object.add<Text>(std::move(text));
  return object;
}

Object& addButton(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label,
                  Component& target, std::string_view handler) {
  Object& object = scene.create(std::move(name), parent);
  object.add<UiRect>(rect);
  object.add<Text>(TextSettings{.text = std::move(label), .size = 56.0f});
  object.add<Button>().onPress(target, handler);
  return object;
}

MenuManager& addMenuManager(Scene& scene) { return scene.create("menuManager").add<MenuManager>(); }

void addLoadingOverlay(Scene& scene, MenuManager& menu) {
  Object& loadBG = addLabel(scene, "loadBG", nullptr, {.size = {1920, 1080}}, {});
  Object& loading = addLabel(scene, "loading", &loadBG, {.offset = {0, -60}, .size = {900, 160}},
                             {.text = "Loading...", .size = 96.0f});
  Object& reloading = addLabel(scene, "reloading", &loadBG, {.offset = {0, 120}, .size = {900, 100}},
                               {.text = "Warming up the beans", .size = 48.0f});
  // The overlay's parts are switched on one by one by the load commands, so
  // each starts hidden on its own, not just through its parent.
  for (Object* part : {&loadBG, &loading, &reloading}) part->setActive(false);
  menu.loadBG = &loadBG;
  menu.loading = &loading;
  menu.reloading = &reloading;
}

} // namespace gg
