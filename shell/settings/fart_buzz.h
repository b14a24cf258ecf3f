#pragma once
// Haptics: with the player's haptics setting on, a short buzz with each fart
// (each sound effect) the game starts, where the device can vibrate.
#include <cstdint>
#include <string_view>

#include "platform/component.h"

namespace gg {

class FartBuzz : public Behaviour<FartBuzz> {
public:
  static constexpr std::string_view Kind = "FartBuzz";
  static constexpr double kBuzzSeconds = 0.08;

protected:
  void start() override;
  void update() override;

private:
  bool on_ = false;
  uint64_t felt_ = 0; // the count of the last sound buzzed for
};

} // namespace gg
