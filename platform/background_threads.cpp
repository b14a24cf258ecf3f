#include "platform/background_threads.h"

#include <algorithm>
#include <thread>

namespace gg {

int backgroundThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser page built without shared memory can start no thread at all.
  return 0;
#else
  // The calling thread keeps the frame loop; a phone has few cores to spare.
  return int(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
#endif
}

} // namespace gg
