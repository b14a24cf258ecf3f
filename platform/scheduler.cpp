#include "platform/scheduler.h"

#include "platform/clock.h"
#include "platform/task.h"

namespace gg {

// A little slack when comparing due times: sums of frame times and of waits
// are rounded differently, and 1e-9 s is far below a frame.
static constexpr double kDueSlack = 1e-9;

struct Scheduler::Sequence {
  SequenceRoot root;
  std::coroutine_handle<> top;     // the outermost coroutine frame, owned here
  std::coroutine_handle<> waiting; // the innermost frame, to resume on wake
  uint64_t sleptInFrame = 0;
  bool running = false;
  bool stopRequested = false;
};

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() { stopAll(); }

uint64_t Scheduler::start(Task<void> task, Component& starter) {
  assert(task && "startSequence() was given an empty Task: was it moved from already?");
  auto handle = task.release();
  auto sequence = std::make_unique<Sequence>();
  const uint64_t id = nextId_++;
  sequence->root = SequenceRoot{.scheduler = this, .id = id, .due = clock_.time(), .owners = {}};
  sequence->top = handle;
  handle.promise().root = &sequence->root;
  Sequence& ref = *sequence;
  sequences_.emplace(id, std::move(sequence));
  detail::shareSequence(starter, ref.root);
  if (Component* runs = handle.promise().owner) detail::shareSequence(*runs, ref.root);
  if (!running(id)) return 0; // it would run the steps of a component being destroyed
  run(ref, handle);
  return running(id) ? id : 0;
}

void Scheduler::run(Sequence& sequence, std::coroutine_handle<> step) {
  const uint64_t id = sequence.root.id;
  sequence.running = true;
  step.resume();
  sequence.running = false;
  if (sequence.top.done() || sequence.stopRequested) {
    sequence.top.destroy();
    sequences_.erase(id);
  }
}

void Scheduler::stop(uint64_t id) {
  auto it = sequences_.find(id);
  if (it == sequences_.end()) return;
  if (it->second->running) {
    // Destroying a frame that is executing would pull the floor from under it.
    it->second->stopRequested = true;
    return;
  }
  it->second->top.destroy();
  sequences_.erase(it);
}

void Scheduler::stopAll() {
  for (auto& [id, sequence] : sequences_) {
    assert(!sequence->running && "A scene was torn down from inside one of its own sequences");
    sequence->top.destroy();
  }
  sequences_.clear();
  queue_ = {};
  heldOver_.clear();
}

void Scheduler::sleep(SequenceRoot& root, std::coroutine_handle<> waiting, double seconds) {
  Sequence& sequence = *sequences_.at(root.id);
  root.due += seconds;
  sequence.waiting = waiting;
  sequence.sleptInFrame = clock_.frame();
  if (sequence.stopRequested) return; // run() destroys it when the step returns
  queue_.push(Wake{.due = root.due, .order = nextOrder_++, .id = root.id});
}

void Scheduler::resumeDue() {
  const uint64_t frame = clock_.frame();
  const double now = clock_.time() + kDueSlack;
  while (!queue_.empty() && queue_.top().due <= now) {
    Wake wake = queue_.top();
    queue_.pop();
    auto it = sequences_.find(wake.id);
    if (it == sequences_.end()) continue; // stopped while it slept
    Sequence& sequence = *it->second;
    if (sequence.sleptInFrame == frame) {
      heldOver_.push_back(wake);
      continue;
    }
    run(sequence, sequence.waiting);
  }
  for (const Wake& wake : heldOver_) queue_.push(wake);
  heldOver_.clear();
}

} // namespace gg
