/*
 * Builds the names of handler families: a FamilyNumber carries a range and a spelling function,
 * and spellName() sets the spelled values into a pattern.
 */
#include "platform/handler_table.h"

namespace gg {

FamilyNumber numbered(int first, int last) {
  return {first, last, [](int n) { return std::to_string(n); }};
}

FamilyNumber numberedAfterFirst(int last) {
  return {1, last, [](int n) { return n == 1 ? std::string() : std::to_string(n); }};
}

FamilyNumber named(std::vector<std::string> names, int first) {
  // Three names from 1 give last = 3; an empty list gives last = first - 1, a range that loops
  // over nothing.
  const int last = first + int(names.size()) - 1;
  return {first, last, [names = std::move(names), first](int n) { return names[std::size_t(n - first)]; }};
}

std::string spellName(std::string_view pattern, std::initializer_list<std::string> parts) {
  std::string name;
  auto part = parts.begin();
  for (std::size_t at = 0;;) {
    const std::size_t slot = pattern.find("{}", at);
    // After the last slot the count runs past the end, and substr() cuts it to the remaining tail.
    name += pattern.substr(at, slot - at);
    if (slot == std::string_view::npos) break;
    assert(part != parts.end() && "spellName(): the pattern has more {} than the family has numbers");
    name += *part++;
    at = slot + 2;
  }
  assert(part == parts.end() && "spellName(): the family has more numbers than its pattern has {}");
  return name;
}

} // namespace gg
