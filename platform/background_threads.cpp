#include "platform/background_threads.h"

#include <algorithm>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace gg {

namespace {

// The cores this process may run on: fewer than the machine has when it is
// pinned to some of them (a phone's few big cores, a shared test machine).
unsigned usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return unsigned(CPU_COUNT(&allowed));
#endif
  return std::thread::hardware_concurrency();
}

} // namespace

int backgroundThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser page built without shared memory can start no thread at all.
  return 0;
#else
  // The calling thread keeps the frame loop; a phone has few cores to spare.
  return int(std::clamp(usableCores(), 2u, 5u)) - 1;
#endif
}

} // namespace gg
