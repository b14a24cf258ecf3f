#pragma once
// Components: the behaviour placed on scene objects. The engine calls their
// callbacks from the frame loop; game classes derive from Behaviour<T>.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/task.h"

namespace gg {

class Engine;
class Object;
class Scene;
class Clock;
class Store;
class Random;
class Log;
class Audio;
class Adverts;
class Input;

class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const {
    assert(object_ && "Component used before it was added to an object");
    return *object_;
  }
  Scene& scene() const;
  Engine& engine() const;

  // The class name, as the script driver and the logs call it.
  virtual std::string_view kind() const = 0;
  // Runs the public handler `name` of this component's table; false when the
  // class has no handler of that name.
  virtual bool invoke(std::string_view name) { return false; }
  virtual bool hasHandler(std::string_view name) const { return false; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the scene, and not removed.
  bool live() const { return live_; }
  bool removed() const { return removed_; }

  // Starts a timed sequence owned by this component: its first step runs
  // now; it ends when the component is destroyed or its scene is left (and
  // when another component whose member coroutine it runs is destroyed).
  // Returns a handle for stopSequence (0 when it already finished). Starting
  // and ending cost the same however many sequences the component runs.
  uint64_t startSequence(Task<void> task);
  void stopSequence(uint64_t id);
  bool sequenceRunning(uint64_t id) const;

  // Services, for brevity in game code.
  Clock& time() const;
  Store& store() const;
  Random& random() const;
  Log& log() const;
  Audio& audio() const;
  Adverts& adverts() const;
  Input& input() const;

protected:
  // Once, before the first update, in the first frame the component is live.
  virtual void start() {}
  // Every frame while live. A class that leaves these two alone is not
  // called for them again after the first time.
  virtual void update() { updates_ = false; }
  // Every fixed physics step while live.
  virtual void fixedUpdate() { fixedUpdates_ = false; }
  virtual void onEnable() {}
  virtual void onDisable() {}
  // A collider `other` entered or left this object's trigger volume.
  virtual void onTriggerEnter(Object& other) {}
  virtual void onTriggerExit(Object& other) {}
  // The component is going: removed, or its scene is left.
  virtual void onDestroy() {}

private:
  friend class Object;
  friend class Scene;
  friend void detail::shareSequence(Component& owner, SequenceRoot& root);
  void refreshLive();
  // Remembers a sequence that ends with this component.
  void keepSequence(uint64_t id);
  void stopSequences();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool started_ = false;
  bool queuedToStart_ = false;
  bool removed_ = false;
  bool gone_ = false; // its onDestroy has run; freed at the end of the removals
  bool updates_ = true;      // false once the empty update above has run
  bool fixedUpdates_ = true; // false once the empty fixedUpdate above has run
  bool listedToUpdate_ = false;      // in the scene's roster of updates
  bool listedToFixedUpdate_ = false; // in the scene's roster of fixed updates
  uint64_t order_ = 0;               // the scene's count of components when it was added
  // Sequences that end with this component; those already over are dropped
  // whenever the list has doubled since the last look.
  std::vector<uint64_t> sequences_;
  size_t nextPrune_ = kFirstPrune;
  static constexpr size_t kFirstPrune = 16;
};

// A public handler of a game class: a button can be bound to it, and the
// script driver can call it, by name. It runs a member of its own, or an
// operation that a whole family of like handlers shares, with the numbers
// this one carries: {"PlayP3A7", &FartButtonOperator::play, 3, 7} runs
// play(3, 7). Families are spelled out by HandlerTable (handler_table.h).
template <class T> struct Handler {
  using Run = void (T::*)();
  using RunWith1 = void (T::*)(int);
  using RunWith2 = void (T::*)(int, int);

  constexpr Handler(std::string_view called, Run member) : name(called), run(member) {}
  constexpr Handler(std::string_view called, RunWith1 member, int a) : name(called), runWith1(member), args{a, 0} {}
  constexpr Handler(std::string_view called, RunWith2 member, int a, int b)
      : name(called), runWith2(member), args{a, b} {}

  void operator()(T& target) const {
    if (run) (target.*run)();
    else if (runWith1) (target.*runWith1)(args[0]);
    else (target.*runWith2)(args[0], args[1]);
  }

  std::string_view name;
  Run run = nullptr;
  RunWith1 runWith1 = nullptr;
  RunWith2 runWith2 = nullptr;
  int args[2] = {0, 0};
};

// Base of game components. T supplies:
//   static constexpr std::string_view Kind = "MenuManager";
//   static std::span<const Handler<T>> handlers();   (optional)
template <class T> class Behaviour : public Component {
public:
  std::string_view kind() const override { return T::Kind; }

  bool invoke(std::string_view name) override {
    if constexpr (requires { T::handlers(); }) {
      for (const Handler<T>& handler : T::handlers()) {
        if (handler.name != name) continue;
        handler(*static_cast<T*>(this));
        return true;
      }
    }
    return false;
  }

  bool hasHandler(std::string_view name) const override {
    if constexpr (requires { T::handlers(); }) {
      for (const Handler<T>& handler : T::handlers())
        if (handler.name == name) return true;
    }
    return false;
  }
};

} // namespace gg
