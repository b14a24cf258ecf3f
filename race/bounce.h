#pragma once
// Makes its object hop on the spot, to catch the eye: it rises and drops back
// onto where it was built, again and again, in real time.
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/component.h"

namespace gg {

struct BounceSettings {
  float height = 0.2f;        // world units at the top of a hop
  float hopsPerSecond = 1.5f;
};

class Bounce : public Behaviour<Bounce> {
public:
  static constexpr std::string_view Kind = "Bounce";

  explicit Bounce(BounceSettings given = {}) : settings(given) {}
  BounceSettings settings;

protected:
  void start() override;
  void update() override;

private:
  glm::vec3 rest_{0.0f}; // where it stands between hops, in its parent
};

} // namespace gg
