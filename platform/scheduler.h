#pragma once
// Drives the timed sequences of one scene. Waiting sequences sit in a queue
// ordered by wake time, so a frame costs nothing for those still asleep.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

namespace gg {

struct SequenceRoot;
template <class T> class Task;
class Clock;
class Component;

class Scheduler {
public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a sequence owned by `starter` and runs its first step now, up to
  // its first wait. Returns its id (never 0), or 0 when it finished within
  // that first step.
  uint64_t start(Task<void> task, Component& starter);

  // Ends a sequence: none of its remaining steps run. Unknown or finished ids
  // are ignored. A sequence that stops itself ends at its next wait.
  void stop(uint64_t id);

  // True while the sequence has steps left to run.
  bool running(uint64_t id) const { return sequences_.count(id) != 0; }

  // Ends every sequence at once (the scene is going).
  void stopAll();

  // Resumes every sequence whose wait is over at the clock's current time,
  // except those that went to sleep in this same frame.
  void resumeDue();

  // Number of sequences that have steps left.
  size_t size() const { return sequences_.size(); }

  // Called by Wait: puts the sequence to sleep until its next due time.
  void sleep(SequenceRoot& root, std::coroutine_handle<> waiting, double seconds);

private:
  struct Sequence;
  struct Wake {
    double due;
    uint64_t order; // ties wake in the order they went to sleep
    uint64_t id;
    bool operator>(const Wake& other) const { return due != other.due ? due > other.due : order > other.order; }
  };

  void run(Sequence& sequence, std::coroutine_handle<> step);

  const Clock& clock_;
  std::unordered_map<uint64_t, std::unique_ptr<Sequence>> sequences_;
  std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>> queue_;
  std::vector<Wake> heldOver_;
  uint64_t nextId_ = 1; // ids start at one so that zero can mean "no sequence"
  uint64_t nextOrder_ = 0;
};

} // namespace gg
