/*
 * Blocks the calling thread, running frames back to back until one declines.
 */
#include "app/frame_loop.h"

namespace gg {

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

} // namespace gg
