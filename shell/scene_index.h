#pragma once
// The six scenes, by build index: the only way the game names a scene.
namespace gg::scenes {

inline constexpr int MainMenu = 0;
inline constexpr int CharacterSelect = 1;
inline constexpr int Race = 2;
inline constexpr int PrankTimer = 3;
inline constexpr int Credits = 4;
inline constexpr int Soundboard = 5;
// How many scenes the game has: the length of its scene table.
inline constexpr int Count = 6;

} // namespace gg::scenes
