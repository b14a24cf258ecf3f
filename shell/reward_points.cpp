/*
 * Loads the four saved point totals into the shared run state at scene start, replacing what the
 * run held, then copies them each frame into this component's fields; changing those fields never
 * reaches the run.
 */
#include "shell/reward_points.h"

#include "platform/store.h"
#include "shell/run_state.h"
#include "shell/save_keys.h"

namespace gg {

void RewardPoints::start() {
  RunState& run = runState(*this);
  run.TotalPoints = store().read(keys::SavedPoints);
  run.TotalPointsKim = store().read(keys::SavedPointsKim);
  run.TotalPointsDon = store().read(keys::SavedPointsDon);
  run.TotalPointsTom = store().read(keys::SavedPointsTom);
}

void RewardPoints::update() {
  const RunState& run = runState(*this);
  pointValue = run.TotalPoints;
  pointValueKim = run.TotalPointsKim;
  pointValueDon = run.TotalPointsDon;
  pointValueTom = run.TotalPointsTom;
}

} // namespace gg
