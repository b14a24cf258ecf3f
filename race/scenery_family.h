#pragma once
// The scenery's objects come in families named by their field names without
// the number: "chicken10" and "chicken2" are both chickens, and "crateChick"
// and "cratechick" are the same crate with a chick in it.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace gg {

inline std::string sceneryFamily(std::string_view name) {
  std::string family;
  for (char c : name)
    if (!std::isdigit(static_cast<unsigned char>(c))) family += char(std::tolower(static_cast<unsigned char>(c)));
  return family;
}

// The row of `rows` whose family is `name`'s; nullptr when none is.
template <class Row, size_t N> const Row* familyRow(const Row (&rows)[N], std::string_view name) {
  const std::string family = sceneryFamily(name);
  const auto found = std::find_if(std::begin(rows), std::end(rows), [&](const Row& row) { return row.family == family; });
  return found == std::end(rows) ? nullptr : &*found;
}

} // namespace gg
