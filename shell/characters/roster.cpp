/*
 * Collects the character names from `first` to kCount: 3 gives Kim, Don and Tom, numbered from 3.
 */
#include "shell/characters/roster.h"

#include <string>
#include <vector>

namespace gg::roster {

FamilyNumber names(int first) {
  std::vector<std::string> spelled;
  for (int c = first; c <= kCount; ++c) spelled.emplace_back(kCharacters[std::size_t(c - 1)].name);
  return named(std::move(spelled), first);
}

} // namespace gg::roster
