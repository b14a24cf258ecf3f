#pragma once
// Every scoring zone of the race, asked once per fart whether it scores.
#include <span>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace gg {

class Object;

class PointScorersGlobal : public Behaviour<PointScorersGlobal> {
public:
  static constexpr std::string_view Kind = "PointScorersGlobal";
  static std::span<const Handler<PointScorersGlobal>> handlers();

  std::vector<Object*> allPointers; // each carries a PointScorers

  // In list order: a live zone checks the fart, a finished one is put away.
  void CheckPointers();
};

} // namespace gg
