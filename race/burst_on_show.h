#pragma once
// Plays the ParticleBurst on its object each time the object is shown, so an
// effect object fires its burst when the game switches it on.
#include <string_view>

#include "platform/component.h"

namespace gg {

class BurstOnShow : public Behaviour<BurstOnShow> {
public:
  static constexpr std::string_view Kind = "BurstOnShow";

protected:
  void onEnable() override;
};

} // namespace gg
