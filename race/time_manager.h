#pragma once
// Slow motion: a big moment drops the whole game to a crawl, and the time
// scale climbs back to normal in real time over the following seconds.
// Later in the race (once the runner's canSlowDown is set) the crawl is
// deeper and the climb longer.
#include <span>
#include <string_view>

#include "platform/component.h"

namespace gg {

class CharacterChoice;

class TimeManager : public Behaviour<TimeManager> {
public:
  static constexpr std::string_view Kind = "TimeManager";
  static std::span<const Handler<TimeManager>> handlers();

  float slowdownFactor = 0.02f;   // time scale of a slow motion while canSlowDown is false
  float slowdownLength = 5.0f;    // real seconds the climb from 0 to 1 takes while canSlowDown is false
  float slowerdownLength = 7.0f;  // the same while canSlowDown is true
  float slowerdownFactor = 0.01f; // time scale of a slow motion while canSlowDown is true
  CharacterChoice* characterChoice = nullptr; // whose canSlowDown picks the strength

  // Starts a slow motion, or starts the climb afresh from the bottom; the
  // physics step shrinks with the time scale so motion stays smooth, and
  // keeps that size afterwards. Bound to a scene event; no code calls it.
  void DoSlowmotion();

protected:
  // Every frame: the time scale climbs back towards 1.
  void update() override;

private:
  bool canSlowDown() const;
};

} // namespace gg
