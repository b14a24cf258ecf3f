/*
 * Loads four point totals into statics at start and copies them into the component's fields every
 * frame.
 */
#include "shell/reward_points.h"

#include "platform/store.h"
#include "shell/save_keys.h"

namespace gg {

// Replaces whatever the statics held, including points not yet saved.
void RewardPoints::start() {
  TotalPoints = store().read(keys::SavedPoints);
  TotalPointsKim = store().read(keys::SavedPointsKim);
  TotalPointsDon = store().read(keys::SavedPointsDon);
  TotalPointsTom = store().read(keys::SavedPointsTom);
}

void RewardPoints::update() {
  pointValue = TotalPoints;
  pointValueKim = TotalPointsKim;
  pointValueDon = TotalPointsDon;
  pointValueTom = TotalPointsTom;
}

} // namespace gg
