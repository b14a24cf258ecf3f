#pragma once
// Tells the player when to press. While the fart button is ready and the
// runner stands in one or more live scoring zones, the props a fart would
// blow away glow, their glows pulsing, and the FART! button pulses; when a
// fart would score nothing, neither shows.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/component.h"

namespace gg {

class CharacterChoice;
class Object;
class PointScorersGlobal;

struct FartCueSettings {
  float pulsesPerSecond = 2.0f; // real seconds, so a slow motion does not still the cue
  float glowSwell = 0.15f;      // the glows grow and shrink by this share
  float buttonSwell = 0.07f;    // and the button by this
};

class FartCue : public Behaviour<FartCue> {
public:
  static constexpr std::string_view Kind = "FartCue";

  explicit FartCue(FartCueSettings given = {}) : settings(given) {}

  CharacterChoice* choice = nullptr; // whose fart button, and whether it is charged
  PointScorersGlobal* zones = nullptr;
  std::vector<Object*> glows; // one per entry of the zones' list, in its order
  FartCueSettings settings;

  // Whether a press now would score: the button is shown and ready, and the
  // runner is in at least one live zone.
  bool wouldScore() const;

protected:
  void start() override;
  void update() override;

private:
  // Whether the zone at `index` of the list would score a press now.
  bool zoneWouldScore(size_t index) const;
  bool ready() const;

  glm::vec2 buttonSize_{0.0f}; // the button's own size, pulsed about
};

} // namespace gg
