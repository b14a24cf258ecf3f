#pragma once
// The save store: 32-bit integers kept under string keys across runs.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gg {

// Contract every store backend keeps:
// - read() of a key never written returns 0;
// - write() has reached durable storage when it returns, or, when the medium
//   refuses it (read-only or full disk), the value is kept in memory, reads see
//   it, and the backend warns once on the engine diagnostics;
// - a write the medium refused is tried again later, and flush() makes the
//   last try before the application ends;
// - no call throws or crashes on a bad medium.
class Store {
public:
  virtual ~Store() = default;
  virtual int32_t read(std::string_view key) = 0;
  virtual void write(std::string_view key, int32_t value) = 0;
  // The player's settings, kept apart from the game's integers (a table of
  // their own in a save file) with the same durability. readSetting() is
  // empty for a setting never written or whose saved row is damaged, so the
  // caller falls back to its default.
  virtual std::optional<int32_t> readSetting(std::string_view name) = 0;
  virtual void writeSetting(std::string_view name, int32_t value) = 0;
  // The best race's score at each crossing of the lap line, kept in a table
  // of its own in a save file with the same durability. readBestRaceLap() is
  // empty for a crossing never written: a save from before that table, or
  // from before a best race, has none.
  virtual std::optional<int32_t> readBestRaceLap(int crossing) = 0;
  virtual void writeBestRaceLap(int crossing, int32_t score) = 0;
  // Saves every write still held in memory, waiting a bounded time for a
  // medium that is busy (another copy of the game writing). True when none
  // is left unsaved; otherwise one diagnostic line says what was lost. Called
  // before the application ends, so its exit status can tell.
  virtual bool flush() { return true; }
  // Why the game cannot save right now, in a few words naming the cause ("the
  // disk is full"); empty while every write reaches durable storage. The
  // game tells the player when it changes.
  virtual std::string_view trouble() const { return {}; }
};

// A store that lives in memory only: for tests and for a run with no usable
// save file, which says why in `trouble`.
class MemoryStore final : public Store {
public:
  explicit MemoryStore(std::string trouble = {}) : trouble_(std::move(trouble)) {}
  std::string_view trouble() const override { return trouble_; }
  int32_t read(std::string_view key) override {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? 0 : it->second;
  }
  void write(std::string_view key, int32_t value) override { values_[std::string(key)] = value; }
  std::optional<int32_t> readSetting(std::string_view name) override {
    auto it = settings_.find(std::string(name));
    return it == settings_.end() ? std::nullopt : std::optional(it->second);
  }
  void writeSetting(std::string_view name, int32_t value) override { settings_[std::string(name)] = value; }
  std::optional<int32_t> readBestRaceLap(int crossing) override {
    auto it = bestRace_.find(crossing);
    return it == bestRace_.end() ? std::nullopt : std::optional(it->second);
  }
  void writeBestRaceLap(int crossing, int32_t score) override { bestRace_[crossing] = score; }

private:
  std::string trouble_;
  std::map<std::string, int32_t> values_;
  std::map<std::string, int32_t> settings_;
  std::map<int, int32_t> bestRace_;
};

} // namespace gg
