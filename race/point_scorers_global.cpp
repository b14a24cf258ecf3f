/*
 * Offers one fart to the listed unfinished zones, gathers those that score, then signals the
 * result through two events.
 */
#include "race/point_scorers_global.h"

#include <cassert>

#include "platform/object.h"
#include "race/point_scorers.h"

namespace gg {

std::span<const Handler<PointScorersGlobal>> PointScorersGlobal::handlers() {
  static constexpr Handler<PointScorersGlobal> table[] = {{"CheckPointers", &PointScorersGlobal::CheckPointers}};
  return table;
}

void PointScorersGlobal::CheckPointers() {
  scoredZones.clear();
  for (Object* entry : allPointers) {
    PointScorers* zone = entry->get<PointScorers>();
    assert(zone && "PointScorersGlobal::allPointers holds an object without a PointScorers");
    if (zone->finished) entry->setActive(false);
    else if (zone->scoreFart()) scoredZones.push_back(entry);
  }
  // Fires on an empty list too, so listeners also hear of a miss.
  onChecked.fire();
  // With kBigFart at 2, one scored zone stops at onChecked; two fire both.
  if (scoredZones.size() >= size_t(kBigFart)) onBigFart.fire();
}

} // namespace gg
