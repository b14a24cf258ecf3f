#pragma once
// Timed sequences: C++20 coroutines that wait in scaled seconds.
//
//   Task<> OrderMenu() {
//     co_await wait(1.0);
//     fartLogo->setActive(true);
//   }
//   ...
//   startSequence(OrderMenu());
//
// Write sequences as member functions or capture-free lambdas, with parameters
// taken by value: a capturing coroutine lambda dangles after its first wait,
// because the lambda object dies while the coroutine frame lives on.
//
// A sequence may run another component's member coroutines, started or
// awaited: it then ends when that component goes as well as with its own.
//
// Never write co_await inside the condition of an if, a while or a switch:
// GCC 12 silently miscompiles `if (co_await x)` so that the coroutine's body
// never runs. Await into a local first:
//   const bool shown = co_await x; if (shown) ...
// A test scans the sources for it.
#include <cassert>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace gg {

class Component;
class Scheduler;

// The part of a running sequence that every nested task shares: who drives it
// and the scaled time at which the step now running was due. Waits count from
// that due time, not from the frame that happened to run the step, so chains
// of waits land on exact sums.
struct SequenceRoot {
  Scheduler* scheduler = nullptr;
  uint64_t id = 0;
  double due = 0.0;
  // The components whose steps the sequence runs: the one that started it
  // and every one whose member coroutine it has run. When any of them goes
  // the sequence ends, so none of these pointers outlives its component.
  std::vector<Component*> owners;
};

namespace detail {

// Ties the sequence to `owner`: it ends when `owner` is destroyed (at once,
// when `owner` is being destroyed already).
void shareSequence(Component& owner, SequenceRoot& root);

struct PromiseBase {
  SequenceRoot* root = nullptr;
  std::coroutine_handle<> continuation; // the task awaiting this one, if any
  Component* owner = nullptr;           // whose member coroutine this is, if a component's

  std::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      if (auto next = h.promise().continuation) return next;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  // Game code does not throw; an exception escaping a sequence is a bug.
  void unhandled_exception() noexcept { std::terminate(); }
};

template <class T> struct ValuePromise : PromiseBase {
  std::optional<T> value;
  void return_value(T v) { value = std::move(v); }
  T take() { return std::move(*value); }
};

struct VoidPromise : PromiseBase {
  void return_void() noexcept {}
  void take() noexcept {}
};

} // namespace detail

// A sequence, or a step of one that another sequence awaits with co_await.
// It does nothing until it is started by Component::startSequence or awaited.
template <class T = void> class [[nodiscard]] Task {
public:
  struct promise_type : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
    promise_type() = default;
    // A member coroutine of a component: the compiler hands the object over
    // first, so the sequence learns whose steps it runs. (GCC 12 deduces
    // Self as a reference type, hence remove_cvref.)
    template <class Self, class... Args>
      requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&...) {
      this->owner = &const_cast<std::remove_cvref_t<Self>&>(self);
    }
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  explicit operator bool() const { return bool(handle_); }

  // Hands the coroutine frame over to whoever drives it from now on.
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a task runs it inside the awaiting sequence, sharing its clock.
  bool await_ready() const noexcept { return false; }
  template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    auto& promise = handle_.promise();
    promise.root = parent.promise().root;
    promise.continuation = parent;
    assert(promise.root && "co_await on a task inside a task that was never started: start it with Component::startSequence");
    if (promise.owner) detail::shareSequence(*promise.owner, *promise.root);
    return handle_;
  }
  T await_resume() { return handle_.promise().take(); }

private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends the sequence until `seconds` of scaled time have passed since the
// previous step was due. It always resumes on a later frame, even for 0.
struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  template <class P> void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}
};

inline Wait wait(double seconds) { return Wait{seconds}; }

} // namespace gg

#include "platform/scheduler.h"

template <class P> void gg::Wait::await_suspend(std::coroutine_handle<P> h) {
  SequenceRoot* root = h.promise().root;
  assert(root && "co_await wait() in a task that was never started: start it with Component::startSequence");
  root->scheduler->sleep(*root, h, seconds);
}
