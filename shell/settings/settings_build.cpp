#include "shell/settings/settings_build.h"

#include <string>

#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/slider_look.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "shell/settings/settings_panel.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

// Where things sit on the 1920 x 1080 screen: the gear in the top right
// corner, clear of the logo; the panel in the middle, a volume per line with
// its lower and raise keys either side of its bar, the switches two to a
// line beneath, and the close key last, beside the haptics switch.
struct SettingsLayout {
  UiRectSettings gear{.anchor = {1.0f, 0.0f}, .offset = {-110, 100}, .size = {140, 140}};
  UiRectSettings panel{.size = {1240, 900}};
  UiRectSettings title{.offset = {0, -370}, .size = {700, 110}};
  float volumeLines[SettingsPanel::kVolumes] = {-235, -100};
  UiRectSettings volumeName{.offset = {-420, 0}, .size = {300, 100}};
  UiRectSettings lower{.offset = {-185, 0}, .size = {120, 110}};
  UiRectSettings bar{.offset = {110, 0}, .size = {400, 70}};
  UiRectSettings raise{.offset = {405, 0}, .size = {120, 110}};
  glm::vec2 switchSize{540, 110};
  glm::vec2 switchPitch{580, 135};
  float switchesTop = 40.0f;
};

const SettingsLayout kLayout;

UiRectSettings onLine(UiRectSettings rect, float y) {
  rect.offset.y += y;
  return rect;
}

Object& addKey(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label,
               Component& target, std::string_view handler, glm::vec4 colour) {
  Object& key = addButton(scene, std::move(name), parent, rect, std::move(label), target, handler);
  key.add<ButtonLook>(ButtonLookSettings{.released = colour});
  return key;
}

// A volume key's sign, drawn as bars that fill half its small key: the
// font's own minus and plus are a few pixels across at any size that fits.
void addSign(Scene& scene, Object& key, bool plus) {
  const glm::vec2 size = key.get<UiRect>()->settings.size;
  const glm::vec2 bar{60.0f, 16.0f}; // reference pixels
  ImageSettings sign{.parts = {{.shape = ImageShape::RoundedBox, .size = bar / size, .fill = palette::white,
                                .outlineWidth = 5.0f, .cornerRadius = 6.0f}}};
  if (plus) {
    // The upright bar, then the flat one's fill again over the ink where they cross.
    sign.parts.push_back({.shape = ImageShape::RoundedBox, .size = glm::vec2(bar.y, bar.x) / size,
                          .fill = palette::white, .outlineWidth = 5.0f, .cornerRadius = 6.0f});
    sign.parts.push_back({.shape = ImageShape::RoundedBox, .size = (bar - 10.0f) / size, .fill = palette::white,
                          .outlineWidth = 0.0f, .cornerRadius = 3.0f});
  }
  Object& drawn = scene.create("sign", &key);
  drawn.add<UiRect>(UiRectSettings{.size = size});
  drawn.add<Image>(std::move(sign));
}

} // namespace

void addSettingsPanel(Scene& scene) {
  Object& holder = scene.create("settingsPanel");
  SettingsPanel& settings = holder.add<SettingsPanel>();

  // A gear: a many-toothed burst round a hub, on a key of its own.
  Object& gear = addKey(scene, "settingsGear", nullptr, kLayout.gear, "", settings, "OpenSettings", palette::blue);
  Object& cog = scene.create("cog", &gear);
  cog.add<UiRect>(UiRectSettings{.size = kLayout.gear.size});
  cog.add<Image>(ImageSettings{.parts = {
                                    {.shape = ImageShape::Starburst, .size = {0.72f, 0.72f}, .fill = palette::grey, .outlineWidth = 6.0f, .points = 8, .innerRatio = 0.78f},
                                    {.shape = ImageShape::Disc, .size = {0.28f, 0.28f}, .fill = palette::blue, .outlineWidth = 6.0f},
                                }});

  // The menu shows dimmed through the shade, as it runs on beneath.
  Object& overlay = addShade(scene, "settings");
  settings.panel = &overlay;

  Object& panel = scene.create("panel", &overlay);
  panel.add<UiRect>(kLayout.panel);
  panel.add<Panel>(PanelSettings{.fill = palette::purple});
  addLabel(scene, "title", &panel, kLayout.title, {.text = "Settings", .size = 84.0f, .colour = palette::yellow});

  const char* volumeNames[SettingsPanel::kVolumes] = {"Music", "Effects"};
  for (int v = 0; v < SettingsPanel::kVolumes; ++v) {
    const std::string name = volumeNames[v];
    const float y = kLayout.volumeLines[v];
    addLabel(scene, "name" + name, &panel, onLine(kLayout.volumeName, y), {.text = name, .size = 56.0f});
    addSign(scene, addKey(scene, "lower" + name, &panel, onLine(kLayout.lower, y), "", settings, "Lower" + name, palette::orange), false);
    Object& bar = scene.create("volume" + name, &panel);
    bar.add<UiRect>(onLine(kLayout.bar, y));
    settings.volumeBars[std::size_t(v)] = &bar.add<Slider>(SliderSettings{.min = 0.0f, .max = 100.0f});
    bar.add<SliderLook>();
    addSign(scene, addKey(scene, "raise" + name, &panel, onLine(kLayout.raise, y), "", settings, "Raise" + name, palette::orange), true);
  }

  const char* switchHandlers[SettingsPanel::kSwitches] = {"MuteAll", "ReducedMotion", "Captions", "LargerText",
                                                          "Haptics"};
  const auto switchRect = [&](int slot) {
    return UiRectSettings{.offset = {kLayout.switchPitch.x * (float(slot % 2) - 0.5f),
                                     kLayout.switchesTop + kLayout.switchPitch.y * float(slot / 2)},
                          .size = kLayout.switchSize};
  };
  for (int s = 0; s < SettingsPanel::kSwitches; ++s) {
    Object& key = addKey(scene, std::string("switch") + switchHandlers[s], &panel, switchRect(s),
                         std::string(switchName(s)), settings, std::string("Switch") + switchHandlers[s], palette::pink);
    settings.switchLabels[std::size_t(s)] = key.get<Text>();
  }
  // Named as every scene's back control, so Escape and the back key close it.
  addKey(scene, "back", &panel, switchRect(SettingsPanel::kSwitches), "Done", settings, "CloseSettings", palette::red);
  overlay.setActive(false);
}

} // namespace gg
