#include "app/frame_loop.h"

#include <emscripten.h>

namespace gg {

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void step(void* loop) {
  auto* self = static_cast<Loop*>(loop);
  if (self->frame()) return;
  emscripten_cancel_main_loop();
  self->finish();
}

} // namespace

int runFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  // Lives as long as the page: the browser calls it after main() is gone.
  auto* loop = new Loop{std::move(frame), std::move(finish)};
  // 0: at the page's own pace (its animation frames, in step with the
  // screen); true: main() stops here and the page takes over.
  emscripten_set_main_loop_arg(step, loop, 0, true);
  return 0;
}

} // namespace gg
