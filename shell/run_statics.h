#pragma once
// The seven integers that outlive a scene, for one run of the application.
#include <cstdint>
#include <span>
#include <string_view>

namespace gg {

struct RunStatic {
  std::string_view name;
  int32_t* value;
};

// Every static by its name, owners' order: CharacterType, TotalScore,
// TotalHighScore, TotalPoints, TotalPointsKim, TotalPointsDon, TotalPointsTom.
std::span<const RunStatic> runStatics();
// nullptr when no static has that name.
int32_t* findRunStatic(std::string_view name);
// A new run: every static back to 0.
void resetRunStatics();

} // namespace gg
