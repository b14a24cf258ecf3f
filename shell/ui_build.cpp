#include "shell/ui_build.h"

#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/audio_source.h"
#include "platform/ui/layout.h"
#include "shell/menu_manager.h"
#include "shell/music_dj.h"
#include "shell/sounds/sound_library.h"

namespace gg {

TextSettings inked(std::string text, float size, glm::vec4 outline) {
  return {.text = std::move(text), .size = size, .colour = palette::ink, .outline = outline};
}

Object& addLabel(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text) {
  Object& object = scene.create(std::move(name), parent);
  object.add<UiRect>(rect);
  object.add<Text>(std::move(text));
  return object;
}

Object& addBurstLabel(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text,
                      ImageSettings burst) {
  Object& holder = scene.create(std::move(name), parent);
  holder.add<UiRect>(rect);
  holder.add<Image>(std::move(burst));
  // The middle of a kapow burst is solid out to about 0.58 of its size.
  addLabel(scene, "words", &holder, {.size = rect.size * 0.58f}, std::move(text));
  return holder;
}

Object& addButton(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label,
                  Component& target, std::string_view handler) {
  Object& object = scene.create(std::move(name), parent);
  object.add<UiRect>(rect);
  object.add<Text>(TextSettings{.text = std::move(label), .size = 56.0f});
  object.add<Button>().onPress(target, handler);
  return object;
}

void addMusicPlayer(Scene& scene, bool randomPlay) {
  Object& holder = scene.create("musicDJ");
  // The player starts the first tune itself, on its first frame, or once
  // the tune is made where the workers make it.
  holder.add<AudioSource>(AudioSourceSettings{.playOnActivate = false, .gain = 0.6f, .kind = SoundKind::music});
  auto& dj = holder.add<MusicDJ>();
  dj.randomPlay = randomPlay;
  const SoundLibrary& library = sounds(scene);
  dj.clips = library.menuMusic();
  dj.waitForMade = library.inBackground();
}

Object& addShade(Scene& scene, std::string name, glm::vec4 colour) {
  Object& shade = scene.create(std::move(name));
  shade.add<UiRect>(UiRectSettings{.wholeScreen = true});
  shade.add<Image>(ImageSettings{.parts = {{.shape = ImageShape::RoundedBox, .fill = colour, .outlineWidth = 0.0f, .cornerRadius = 0.0f}}});
  // Greyed out, it catches a tap and does nothing with it.
  shade.add<Button>(false);
  shade.add<ButtonLook>(ButtonLookSettings{.visible = false});
  return shade;
}

MenuManager& addMenuManager(Scene& scene) { return scene.create("menuManager").add<MenuManager>(); }

void addLoadingOverlay(Scene& scene, MenuManager& menu) {
  Object& loadBG = addLabel(scene, "loadBG", nullptr, {.size = kReferenceSize}, {});
  Object& loading = addLabel(scene, "loading", &loadBG, {.offset = {0, -60}, .size = {900, 160}},
                             {.text = "Loading...", .size = 96.0f});
  Object& reloading = addLabel(scene, "reloading", &loadBG, {.offset = {0, 120}, .size = {900, 100}},
                               {.text = "Warming up the beans", .size = 48.0f});
  // A night backdrop three screens wide and tall, so it covers every window
  // shape, with a comic burst behind the words.
  loadBG.add<Image>(ImageSettings{.parts = {
                                      {.shape = ImageShape::RoundedBox, .size = {3.0f, 3.0f}, .fill = palette::night, .outlineWidth = 0.0f, .cornerRadius = 0.0f},
                                      {.shape = ImageShape::Starburst, .offset = {0.0f, 0.0f}, .size = {0.62f, 0.72f}, .fill = palette::purple, .outlineWidth = 12.0f, .points = 20, .innerRatio = 0.75f},
                                      {.shape = ImageShape::Starburst, .offset = {0.0f, 0.0f}, .size = {0.48f, 0.56f}, .rotation = 9.0f, .fill = palette::pink, .outlineWidth = 10.0f, .points = 16, .innerRatio = 0.8f},
                                  }});
  // The overlay's parts are switched on one by one by the load commands, so
  // each starts hidden on its own, not just through its parent.
  for (Object* part : {&loadBG, &loading, &reloading}) part->setActive(false);
  menu.loadBG = &loadBG;
  menu.loading = &loading;
  menu.reloading = &reloading;
}

Object& hidden(Object& object) {
  object.setActive(false);
  return object;
}

} // namespace gg
