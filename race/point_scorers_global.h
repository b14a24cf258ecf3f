#pragma once
// Every scoring zone of the race, asked once per fart whether it scores.
#include <span>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/scene_event.h"

namespace gg {

class Object;

class PointScorersGlobal : public Behaviour<PointScorersGlobal> {
public:
  static constexpr std::string_view Kind = "PointScorersGlobal";
  static std::span<const Handler<PointScorersGlobal>> handlers();

  // Props one fart must blow away at once to make it a big fart.
  static constexpr int kBigFart = 2;

  std::vector<Object*> allPointers; // each carries a PointScorers
  // The zones the last fart scored at, in list order (empty: it scored
  // nothing); set by CheckPointers.
  std::vector<Object*> scoredZones;
  // Fired at the end of CheckPointers, after scoredZones is set; the scene
  // binds what tells the player what the fart did.
  SceneEvent onChecked;
  // Fired at the end of CheckPointers when the fart blew kBigFart or more
  // props away; the scene binds what a big fart sets off (the slow motion).
  SceneEvent onBigFart;

  // In list order: a live zone checks the fart, a finished one is put away.
  void CheckPointers();
};

} // namespace gg
