#pragma once
// The save store in the browser's local storage, so progress survives a
// reload of the page and a closed tab.
#include "platform/store.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace gg {

// A Store kept in the page's localStorage: each integer is one item
// "gasgiants.value.<key>", each setting one item "gasgiants.setting.<name>",
// holding the number in decimal.
//
// Local storage is written synchronously: when write() returns, the browser
// holds the value, and a reload or a closed tab keeps it.
//
// The store never stops the game:
// - storage the browser refuses (turned off, a private window, full) leaves
//   the value in memory, reads see it, one diagnostic line says so, and it is
//   saved with the next write that goes through, or by flush();
// - an item the browser would not read (its storage threw) reads as never
//   saved, and is never written in this run: the game's next value for it
//   was worked out without the real one (a high score, points), so it stays
//   in memory rather than writing over what could not be read;
// - an item that is not a 32-bit integer (edited by hand) reads 0, or empty
//   for a setting (the game's default), said in one line per item.
// trouble() tells the game of refusals and unreadable items, so the player
// sees them on screen, not only on the console.
class WebStorageStore final : public Store {
public:
  static std::unique_ptr<Store> open() { return std::unique_ptr<Store>(new WebStorageStore()); }

  // The latest value written in this run, else the browser's (another tab
  // may have saved it since); 0 for a key never written.
  int32_t read(std::string_view key) override;
  void write(std::string_view key, int32_t value) override;
  std::optional<int32_t> readSetting(std::string_view name) override;
  void writeSetting(std::string_view name, int32_t value) override;
  // The best race's crossings as items "gasgiants.bestrace.<crossing>".
  std::optional<int32_t> readBestRaceLap(int crossing) override;
  void writeBestRaceLap(int crossing, int32_t score) override;
  // Saves what waits in memory; true when nothing is left unsaved.
  bool flush() override;
  std::string_view trouble() const override;

private:
  WebStorageStore() = default;
  std::optional<int32_t> load(const std::string& item);
  void keep(std::string item, int32_t value);
  // Tries every unsaved item, `first` before the rest; true when all went.
  bool saveUnsaved(const std::string& first);

  std::map<std::string, int32_t, std::less<>> unsavedValues_; // by item name, not yet in storage
  std::set<std::string, std::less<>> reportedDamaged_;
  std::set<std::string, std::less<>> unreadable_; // items whose read threw this run: never written
  bool warnedUnsaved_ = false;
  bool refused_ = false; // the browser refused the last write
};

} // namespace gg
