#pragma once
// The settings panel over the main menu: two volume bars with their keys,
// five switches and a close key. It changes the settings at once and saves
// each change; the menu beneath goes on as if it were not there.
#include <array>
#include <span>
#include <string_view>

#include "platform/component.h"
#include "shell/settings/player_settings.h"

namespace gg {

class Object;
class Slider;
class Text;

class SettingsPanel : public Behaviour<SettingsPanel> {
public:
  static constexpr std::string_view Kind = "SettingsPanel";
  static std::span<const Handler<SettingsPanel>> handlers();

  // The two volumes (music, effects), then the five switches, in the order
  // of settingRows().
  static constexpr int kVolumes = 2;
  static constexpr int kSwitches = 5;

  Object* panel = nullptr; // the whole overlay, shade and all
  std::array<Slider*, kVolumes> volumeBars{};
  std::array<Text*, kSwitches> switchLabels{};

  void OpenSettings();
  void CloseSettings();

  const PlayerSettings& settings() const { return settings_; }

protected:
  void start() override;

private:
  void lower(int volume);
  void raise(int volume);
  void flip(int which);
  void change(const SettingRow& row, int32_t value);
  void show();

  PlayerSettings settings_;
};

// The words on a switch: "Captions: Off".
std::string_view switchName(int which);

} // namespace gg
