#pragma once
// The character picked on the character-select screen, carried into the race.
#include <cstdint>
#include <string_view>

#include "platform/component.h"

namespace gg {

class CharacterSelection : public Behaviour<CharacterSelection> {
public:
  static constexpr std::string_view Kind = "CharacterSelection";

  // Character number of the character picked for the race (1 Jim, 2 Bob,
  // 3 Kim, 4 Don, 5 Tom); 0 until the first pick of this run.
  static inline int32_t CharacterType = 0;
};

} // namespace gg
