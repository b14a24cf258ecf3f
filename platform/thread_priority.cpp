#include "platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace gg {

void giveWayToTheFrameLoop() {
#if defined(__linux__)
  // On Linux (and so on Android) the nice value belongs to the thread.
  constexpr int kBackground = 10;
  [[maybe_unused]] const int ignored = setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kBackground);
#endif
}

} // namespace gg
