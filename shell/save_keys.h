#pragma once
// The six keys of the save: the game's only data kept between runs.
#include <string_view>

namespace gg::keys {

inline constexpr std::string_view SavedScore = "SavedScore";
inline constexpr std::string_view SavedHighScore = "SavedHighScore";
inline constexpr std::string_view SavedPoints = "SavedPoints";       // Bob's unlock points
inline constexpr std::string_view SavedPointsKim = "SavedPointsKim";
inline constexpr std::string_view SavedPointsDon = "SavedPointsDon";
inline constexpr std::string_view SavedPointsTom = "SavedPointsTom";

} // namespace gg::keys
