#pragma once
// The player's own settings: volumes and comforts the menu's settings panel
// changes, kept in the save's settings table between runs.
#include <cstdint>
#include <span>

#include "platform/audio.h"

namespace gg {

class Scene;
class Store;

struct PlayerSettings {
  int32_t musicVolume = 100;   // percent of the game's own music level
  int32_t effectsVolume = 100; // percent of the game's own effects level
  int32_t muteAll = 0;
  int32_t reducedMotion = 0; // no camera shake, no flashing blinks, slower scenery
  int32_t captions = 0;      // a line at the bottom naming every sound that plays
  int32_t largerText = 0;    // labels one step bigger
  int32_t haptics = 1;       // a short buzz with each fart, where the device has one
};

// One row per setting: its name in the save, its field and the values it may
// take. Volumes step by a tenth; the switches are 0 or 1.
struct SettingRow {
  const char* name;
  int32_t PlayerSettings::*field;
  int32_t highest; // the lowest is always 0
};
std::span<const SettingRow> settingRows();

// The settings in the save; a setting never saved, or whose saved value is
// damaged or out of its range, is its default.
PlayerSettings loadSettings(Store& store);
// Says in one diagnostic line which saved settings are out of their range,
// once a run, as the game starts.
void reportDamagedSettings(Store& store);
// Saves one setting of `settings`.
void saveSetting(Store& store, const PlayerSettings& settings, const SettingRow& row);

// The volumes the settings ask of every sound.
SoundLevels soundLevels(const PlayerSettings& settings);

// How much slower scenery moves with reduced motion.
inline constexpr float kReducedMotionSlowing = 4.0f;
// How much bigger larger text sets every label: one step of the type sizes.
inline constexpr float kLargerTextStep = 1.2f;

// The settings of the player of the scene being built.
PlayerSettings settingsOf(Scene& scene);

} // namespace gg
