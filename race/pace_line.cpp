/*
 * Watches the lap count on each update and, when it moves, sets the race score at that crossing
 * against the best race's, read once at the start, then shows the signed difference on a label for
 * a while.
 */
#include "race/pace_line.h"

#include <cassert>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/store.h"
#include "platform/ui/text.h"
#include "race/real_time.h"

namespace gg {

std::string PaceLine::against(int32_t difference) {
  if (difference > 0) return "+" + std::to_string(difference) + " on your best";
  if (difference < 0) return std::to_string(difference);
  return "level with your best";
}

void PaceLine::start() {
  assert(laps && label && label->get<Text>() && "PaceLine needs the lap line and a label");
  for (int crossing = 1; crossing <= LapManagement::kFinalLap; ++crossing)
    best_[size_t(crossing)] = store().readBestRaceLap(crossing);
  shownCrossing_ = laps->lapsDone;
}

void PaceLine::update() {
  if (laps->lapsDone == shownCrossing_) return;
  // Noted before the checks below, so a crossing with nothing to compare is passed over once, not
  // tried again on every update.
  shownCrossing_ = laps->lapsDone;
  if (shownCrossing_ < 1 || shownCrossing_ > LapManagement::kFinalLap) return;
  const std::optional<int32_t> now = laps->crossingScore(shownCrossing_);
  const std::optional<int32_t> then = best_[size_t(shownCrossing_)];
  if (!now || !then) return;
  // The previous message's sequence would otherwise still hide the label at its own time and cut
  // this one short.
  stopSequence(showing_);
  showing_ = startSequence(show(*now - *then));
}

Task<> PaceLine::show(int32_t difference) {
  label->get<Text>()->setText(against(difference));
  label->setActive(true);
  co_await untilRealTime(time(), time().unscaledTime() + showSeconds);
  label->setActive(false);
}

} // namespace gg
