/*
 * Turns the panel's key presses into changed settings. Each press arrives through the handler
 * table, works out a new value from `settings_`, and passes it to change(), which stores, saves
 * and applies it before show() redraws the bars and switches. The panel loads the save once, at
 * start, and from then on works from its own copy.
 */
#include "shell/settings/settings_panel.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/scene.h"
#include "platform/handler_table.h"
#include "platform/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/settings/scene_settings.h"

namespace gg {

namespace {

using P = SettingsPanel;

constexpr int kVolumeStep = 10;

// The switches as the player reads them, in the order of settingRows().
constexpr std::string_view kSwitchNames[P::kSwitches] = {"Mute all", "Reduced motion", "Captions", "Larger text",
                                                       "Haptics"};

} // namespace

// `which` must be 0 to kSwitches - 1; it is not checked.
std::string_view switchName(int which) { return kSwitchNames[which]; }

// Each list's order gives the index passed on, so it must follow settingRows(): "SwitchCaptions"
// calls flip(2), which takes row 2 + 2 = 4.
std::span<const Handler<P>> P::handlers() {
  static const HandlerTable<P> table = [] {
    HandlerTable<P> t;
    t.add("OpenSettings", &P::OpenSettings)
        .add("CloseSettings", &P::CloseSettings)
        .family("Lower{}", &P::lower, named({"Music", "Effects"}, 0))
        .family("Raise{}", &P::raise, named({"Music", "Effects"}, 0))
        .family("Switch{}", &P::flip, named({"MuteAll", "ReducedMotion", "Captions", "LargerText", "Haptics"}, 0));
    return t;
  }();
  return table.handlers();
}

void P::start() {
  assert(panel && "SettingsPanel: the scene did not wire its overlay");
  settings_ = loadSettings(store());
  show();
}

void P::OpenSettings() { panel->setActive(true); }
void P::CloseSettings() { panel->setActive(false); }

void P::lower(int volume) {
  const SettingRow& row = settingRows()[std::size_t(volume)];
  // Clamped at the bottom: 5 becomes 0, not -5.
  change(row, std::max(0, settings_.*row.field - kVolumeStep));
}

void P::raise(int volume) {
  const SettingRow& row = settingRows()[std::size_t(volume)];
  change(row, std::min(row.highest, settings_.*row.field + kVolumeStep));
}

// Switch rows come after the volumes, hence the kVolumes offset. Any nonzero value counts as on
// and flips to 0.
void P::flip(int which) {
  const SettingRow& row = settingRows()[std::size_t(kVolumes + which)];
  change(row, settings_.*row.field == 0 ? 1 : 0);
}

// The label step must come before the new value is stored, since it compares the two: stepping
// without a real change would scale the labels twice.
void P::change(const SettingRow& row, int32_t value) {
  // Larger text shows at once, on this panel too, not from the next scene.
  if (row.field == &PlayerSettings::largerText && value != settings_.largerText)
    stepLabels(object().scene(), value != 0);
  settings_.*row.field = value;
  saveSetting(store(), settings_, row);
  // The new levels are set before the playing sources are told to apply them.
  audio().setLevels(soundLevels(settings_));
  // The sounds playing now follow at once: the menu's tune goes quiet with
  // mute all rather than at its end.
  for (Component* component : object().scene().components())
    if (auto* source = dynamic_cast<AudioSource*>(component)) source->applyLevels();
  show();
}

// Bars and labels that were not wired are skipped, so the panel works without them.
void P::show() {
  for (int v = 0; v < kVolumes; ++v)
    if (volumeBars[std::size_t(v)])
      volumeBars[std::size_t(v)]->setValue(float(settings_.*settingRows()[std::size_t(v)].field));
  for (int s = 0; s < kSwitches; ++s)
    if (switchLabels[std::size_t(s)])
      switchLabels[std::size_t(s)]->setText(std::string(kSwitchNames[s]) + ": " +
                                            (settings_.*settingRows()[std::size_t(kVolumes + s)].field ? "On" : "Off"));
}

} // namespace gg
