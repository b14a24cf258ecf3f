#pragma once
// The processor time of the calling thread, for benchmarks of drawn frames:
// on a software renderer the thread that draws sets up every corner while
// its drawing threads fill in the pixels, so its share tells which of the
// two bounds the frame.
#include <ctime>

namespace gg::bench {

inline double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

} // namespace gg::bench
