/*
 * One table of rows drives loading, checking and saving, so a setting's name, field and upper
 * limit stand in one place. Nothing is cached here: each load reads every row from the store again
 * into a fresh struct. The sound levels are worked out from such a struct and not from the store.
 */
#include "shell/settings/player_settings.h"

#include <string>

#include "platform/diagnostics.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace gg {

// The order is fixed by SettingsPanel, which picks rows by position: the two volumes, then the
// five switches.
std::span<const SettingRow> settingRows() {
  static constexpr SettingRow rows[] = {
      {"musicVolume", &PlayerSettings::musicVolume, 100},
      {"effectsVolume", &PlayerSettings::effectsVolume, 100},
      {"muteAll", &PlayerSettings::muteAll, 1},
      {"reducedMotion", &PlayerSettings::reducedMotion, 1},
      {"captions", &PlayerSettings::captions, 1},
      {"largerText", &PlayerSettings::largerText, 1},
      {"haptics", &PlayerSettings::haptics, 1},
  };
  return rows;
}

namespace {

bool inRange(const SettingRow& row, int32_t value) { return value >= 0 && value <= row.highest; }

} // namespace

PlayerSettings loadSettings(Store& store) {
  PlayerSettings settings;
  for (const SettingRow& row : settingRows()) {
    const std::optional<int32_t> saved = store.readSetting(row.name);
    // A rejected value leaves the field at its default and the store untouched: a saved
    // musicVolume of 130 loads as 100.
    if (saved && inRange(row, *saved)) settings.*row.field = *saved;
  }
  return settings;
}

void reportDamagedSettings(Store& store) {
  std::string damaged;
  for (const SettingRow& row : settingRows()) {
    const std::optional<int32_t> saved = store.readSetting(row.name);
    if (saved && !inRange(row, *saved)) damaged += (damaged.empty() ? "\"" : ", \"") + std::string(row.name) + "\"";
  }
  if (!damaged.empty())
    diagnostic("the saved settings " + damaged + " are out of range; using their defaults until they are changed");
}

PlayerSettings settingsOf(Scene& scene) { return loadSettings(scene.engine().services().store); }

void saveSetting(Store& store, const PlayerSettings& settings, const SettingRow& row) {
  store.writeSetting(row.name, settings.*row.field);
}

// Mute travels apart from the volumes, so 70 percent stays 0.7 while muted and is there again
// afterwards.
SoundLevels soundLevels(const PlayerSettings& settings) {
  return {.music = float(settings.musicVolume) / 100.0f,
          .effects = float(settings.effectsVolume) / 100.0f,
          .muted = settings.muteAll != 0};
}

} // namespace gg
