#pragma once
// How this race stands against the best one so far: at each crossing of the
// lap line, for a few seconds under the lap count, the difference between
// the race score now and the best race's at the same crossing ("+30 on your
// best", "-20"). A save that has kept no best race shows nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "race/lap_management.h"

namespace gg {

class Object;

class PaceLine : public Behaviour<PaceLine> {
public:
  static constexpr std::string_view Kind = "PaceLine";

  LapManagement* laps = nullptr;
  Object* label = nullptr; // shows the difference after each crossing
  double showSeconds = 4.0; // real seconds it shows for

  // What the label says for a race `difference` points on the best one at
  // the same crossing.
  static std::string against(int32_t difference);

protected:
  void start() override;
  void update() override;

private:
  // Shows what `difference` says, for showSeconds.
  Task<> show(int32_t difference);

  // The best race's score at each crossing, 1 to the last: empty where the
  // save has none.
  std::array<std::optional<int32_t>, LapManagement::kFinalLap + 1> best_{};
  int shownCrossing_ = 0; // the last crossing told about
  uint64_t showing_ = 0;
};

} // namespace gg
