#include "race/real_time.h"

#include "platform/clock.h"

namespace gg {

Task<> untilRealTime(const Clock& clock, double when) {
  // A wait of no scaled time resumes on the next frame, when the real clock
  // is looked at again.
  do {
    co_await wait(0.0);
  } while (clock.unscaledTime() < when - 1e-9);
}

} // namespace gg
