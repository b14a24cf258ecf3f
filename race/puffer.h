#pragma once
// Keeps a particle burst going: replays the ParticleBurst on its object at a
// steady beat while the object is out (a gas vent's puffs, a crate's flames).
#include <string_view>

#include "platform/component.h"

namespace gg {

struct PufferSettings {
  double every = 1.5; // scaled seconds from one puff to the next
  double first = 0.0; // scaled seconds before the first puff
};

class Puffer : public Behaviour<Puffer> {
public:
  static constexpr std::string_view Kind = "Puffer";
  explicit Puffer(PufferSettings given = {}) : settings(given) {}
  PufferSettings settings;

protected:
  void start() override;

private:
  Task<> Puff();
};

} // namespace gg
