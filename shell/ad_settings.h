#pragma once
// The advert service settings that every advert-using class of the game
// shares. One value here, so a new account means one edit.
#include <string_view>

namespace gg {

// The game identifier the advert service knows this game by: 7 decimal digits.
inline constexpr std::string_view kGameId = "3198412";

} // namespace gg
