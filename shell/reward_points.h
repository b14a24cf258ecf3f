#pragma once
// The unlock points of the four lockable characters, loaded from the save
// when a scene holding this component starts.
#include <cstdint>
#include <string_view>

#include "platform/component.h"

namespace gg {

class RewardPoints : public Behaviour<RewardPoints> {
public:
  static constexpr std::string_view Kind = "RewardPoints";

  // Copies of the run's points, refreshed every frame.
  int32_t pointValue = 0; // Bob's
  int32_t pointValueKim = 0;
  int32_t pointValueDon = 0;
  int32_t pointValueTom = 0;

protected:
  void start() override;
  void update() override;
};

} // namespace gg
