/*
 * Makes a clip once, whichever threads ask: the one that wins claim() must go on to make(), or
 * those waiting in get() never wake.
 */
#include "platform/clip.h"

namespace gg {

bool ClipOnDemand::claim() {
  int waiting = Waiting;
  return state_.compare_exchange_strong(waiting, Making, std::memory_order_acquire);
}

void ClipOnDemand::make() {
  clip_ = make_();
  make_ = nullptr;  // what it was made from is not needed again
  // Stored after clip_ is written, so a thread that sees Ready also sees the samples.
  state_.store(Ready, std::memory_order_release);
  state_.notify_all();
}

const Clip& ClipOnDemand::get() {
  if (ready()) return clip_;
  if (claim()) {
    make();
    return clip_;
  }
  for (int seen = state_.load(std::memory_order_acquire); seen != Ready; seen = state_.load(std::memory_order_acquire))
    state_.wait(seen, std::memory_order_acquire);
  return clip_;
}

void ClipOnDemand::makeUnlessBegun() {
  if (claim()) make();
}

} // namespace gg
