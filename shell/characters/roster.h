#pragma once
// The five playable characters. Wherever the game names one it numbers it
// 1 Jim, 2 Bob, 3 Kim, 4 Don, 5 Tom, and every per-character family of the
// scenes is a table of kCount rows in this order.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/handler_table.h"
#include "platform/render/palette.h"

namespace gg::roster {

inline constexpr int kCount = 5;

struct Character {
  std::string_view name; // "Jim": what the screens and the sounds' names call him
  std::string_view key;  // "jim": the stem of the character's objects' names
  glm::vec4 colour;      // the character's own colour, worn as shirt or dress
  double voiceSeconds;   // how much of the voice the select screen plays on a pick
};

inline constexpr std::array<Character, kCount> kCharacters{{
    {.name = "Jim", .key = "jim", .colour = palette::red, .voiceSeconds = 1.5},
    {.name = "Bob", .key = "bob", .colour = palette::green, .voiceSeconds = 2.0},
    {.name = "Kim", .key = "kim", .colour = palette::purple, .voiceSeconds = 2.0},
    {.name = "Don", .key = "don", .colour = palette::blue, .voiceSeconds = 2.0},
    {.name = "Tom", .key = "tom", .colour = palette::orange, .voiceSeconds = 2.0},
}};

// Whether `number` names a character, 1 .. kCount.
constexpr bool isCharacter(int number) { return number >= 1 && number <= kCount; }
// Character `number`; nullptr for a number that names none.
constexpr const Character* character(int number) {
  return isCharacter(number) ? &kCharacters[std::size_t(number - 1)] : nullptr;
}

// The characters' names as a number of a handler family, character `first`
// on: "Play{}" is PlayJim ... PlayTom, running its operation with 1 .. 5.
FamilyNumber names(int first = 1);

} // namespace gg::roster
