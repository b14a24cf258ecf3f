#pragma once
// A slow idle motion for scenery: the object turns about its own up axis and
// bobs up and down about where it was built. One rotation and one move a
// frame, so a backdrop comes alive for next to nothing.
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/component.h"

namespace gg {

struct DriftSettings {
  float degreesPerSecond = 6.0f; // turn about the object's up axis, scaled time
  float bobHeight = 0.2f;        // world units above and below its place
  float bobSeconds = 6.0f;       // one bob, up and back down
  float bobPhase = 0.0f;         // fraction of a bob to start at, so neighbours differ
};

class Drift final : public Component {
public:
  explicit Drift(DriftSettings given = {}) : settings(given) {}
  std::string_view kind() const override { return "Drift"; }
  DriftSettings settings;

protected:
  void start() override;
  void update() override;

private:
  glm::vec3 home_{0.0f};
  double age_ = 0.0;
};

} // namespace gg
