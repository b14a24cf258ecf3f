/*
 * Keeps the starred sounds in memory as an ordered list and writes each change to the store at
 * once. load() must run before toggle(), or new places would start from 1 and clash with saved
 * ones.
 */
#include "soundboard/favourites.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/store.h"

namespace gg {

namespace {

std::string starName(int index) { return "star" + std::to_string(index); }

} // namespace

void Favourites::load(Store& store, int sounds) {
  std::vector<std::pair<int, int>> placed; // (place, sound)
  for (int i = 0; i < sounds; ++i) {
    const int place = store.readSetting(starName(i)).value_or(0);
    if (place > 0) placed.emplace_back(place, i);
  }
  // Pairs sort by place first: star4 = 2 and star7 = 1 give the order 7, 4.
  std::sort(placed.begin(), placed.end());
  order_.clear();
  for (const auto& [place, sound] : placed) {
    if (int(order_.size()) == kMost) break;
    order_.push_back(sound);
    lastPlace_ = place;
  }
}

bool Favourites::toggle(Store& store, int index) {
  const auto at = std::find(order_.begin(), order_.end(), index);
  if (at != order_.end()) {
    order_.erase(at);
    store.writeSetting(starName(index), 0);
    return true;
  }
  if (int(order_.size()) >= kMost) return false;
  order_.push_back(index);
  // Gaps are fine: with places 1 and 3 left, the next star gets 4.
  store.writeSetting(starName(index), ++lastPlace_);
  return true;
}

bool Favourites::starred(int index) const { return std::find(order_.begin(), order_.end(), index) != order_.end(); }

} // namespace gg
