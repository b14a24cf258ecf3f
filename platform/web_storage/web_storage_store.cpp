#include "platform/web_storage/web_storage_store.h"

#include <emscripten.h>

#include "platform/diagnostics.h"

namespace gg {

namespace {

enum Found { kMissing = 0, kFound = 1, kDamaged = 2, kUnreadable = 3 };

// The item's integer into *out: kFound, kMissing, kDamaged for text that is
// not a 32-bit integer, or kUnreadable when the browser's storage threw.
// An item never stored reads as the page's default for it, if it has one.
EM_JS(int, storageRead, (const char* item, int32_t* out), {
  let text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(item));
  } catch (e) {
    return 3;
  }
  // An item the player never set may have a default from the page
  // (Module.storageDefaults: the system's own preferences).
  const defaults = Module.storageDefaults;
  if (text === null && defaults && typeof defaults[UTF8ToString(item)] === 'string') text = defaults[UTF8ToString(item)];
  if (text === null) return 0;
  if (!/^-?[0-9]{1,10}$/.test(text)) return 2;
  const value = Number(text);
  if (value < -2147483648 || value > 2147483647) return 2;
  HEAP32[out >> 2] = value;
  return 1;
});

// Stores the integer under the item's name; false when the browser refuses
// (storage turned off or full).
EM_JS(int, storageWrite, (const char* item, int32_t value), {
  try {
    window.localStorage.setItem(UTF8ToString(item), String(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

std::string valueItem(std::string_view key) { return "gasgiants.value." + std::string(key); }
std::string settingItem(std::string_view name) { return "gasgiants.setting." + std::string(name); }
std::string bestRaceItem(int crossing) { return "gasgiants.bestrace." + std::to_string(crossing); }

} // namespace

std::optional<int32_t> WebStorageStore::load(const std::string& item) {
  if (auto it = unsavedValues_.find(item); it != unsavedValues_.end()) return it->second;
  int32_t value = 0;
  const int found = storageRead(item.c_str(), &value);
  if (found == kFound) return value;
  if (found == kUnreadable && unreadable_.insert(item).second && unreadable_.size() == 1)
    diagnostic("the browser would not read the saved progress; it reads as never saved, and this run's changes "
               "to it are kept in memory so as not to write over it");
  if (found == kDamaged && reportedDamaged_.insert(item).second)
    diagnostic("the saved item " + item + " is not a 32-bit integer; it reads as never saved");
  return std::nullopt;
}

int32_t WebStorageStore::read(std::string_view key) { return load(valueItem(key)).value_or(0); }

std::optional<int32_t> WebStorageStore::readSetting(std::string_view name) { return load(settingItem(name)); }

void WebStorageStore::write(std::string_view key, int32_t value) { keep(valueItem(key), value); }

void WebStorageStore::writeSetting(std::string_view name, int32_t value) { keep(settingItem(name), value); }

std::optional<int32_t> WebStorageStore::readBestRaceLap(int crossing) { return load(bestRaceItem(crossing)); }

void WebStorageStore::writeBestRaceLap(int crossing, int32_t score) { keep(bestRaceItem(crossing), score); }

void WebStorageStore::keep(std::string item, int32_t value) {
  unsavedValues_[item] = value;
  refused_ = !saveUnsaved(item);
  if (!refused_) {
    warnedUnsaved_ = false;
    return;
  }
  if (warnedUnsaved_) return;
  warnedUnsaved_ = true;
  diagnostic("the browser refused to save progress (storage off or full): it is kept in memory and saved "
             "once the browser takes it");
}

bool WebStorageStore::saveUnsaved(const std::string& first) {
  // The latest progress goes first, should the storage hold only so much.
  if (auto it = unsavedValues_.find(first); it != unsavedValues_.end() && !unreadable_.contains(first)) {
    if (!storageWrite(it->first.c_str(), it->second)) return false;
    unsavedValues_.erase(it);
  }
  for (auto it = unsavedValues_.begin(); it != unsavedValues_.end();) {
    if (unreadable_.contains(it->first)) {
      ++it;
      continue;
    }
    if (!storageWrite(it->first.c_str(), it->second)) return false;
    it = unsavedValues_.erase(it);
  }
  return true;
}

bool WebStorageStore::flush() {
  if (unsavedValues_.empty()) return true;
  if (saveUnsaved(unsavedValues_.begin()->first) && unsavedValues_.empty()) return true;
  diagnostic("progress not saved: " + std::to_string(unsavedValues_.size()) +
             " item(s) the browser refused or would not read");
  return false;
}

std::string_view WebStorageStore::trouble() const {
  if (!unreadable_.empty()) return "the browser would not read the save";
  if (refused_) return "the browser refused to save";
  return {};
}

} // namespace gg
