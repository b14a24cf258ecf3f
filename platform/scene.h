#pragma once
// A scene: its objects in build order, their components, and the sequences
// they run. Loading another scene destroys all of it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/scheduler.h"

namespace gg {

class Component;
class Engine;

class Scene {
public:
  Scene(Engine& engine, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  int buildIndex() const { return buildIndex_; }
  // A number no other scene of this program has had, whichever engine built
  // it: what was taken from a scene (a held button) is known for its own
  // even when a later scene has a button at the same address.
  uint64_t generation() const { return generation_; }
  // The placings of every object of the scene together (Object::placings()):
  // the same count means no object was touched since.
  uint64_t placings() const { return placings_; }

  // Places a new, active object under `parent` (nullptr: at the root).
  Object& create(std::string name, Object* parent = nullptr);

  // Every object, in the order the scene built them.
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  // An object by its name when that is unique in the scene, otherwise by its
  // path from the root joined with '/'. nullptr when neither matches.
  Object* find(std::string_view nameOrPath) const;
  // The first component of kind T in build order, or nullptr.
  template <class T> T* findComponent() const;
  // Every component, in the order they were added.
  const std::vector<Component*>& components() const { return components_; }
  // Goes up whenever a component joins the scene or leaves it: the same
  // count means the same components, so what was gathered from them holds.
  uint64_t componentChanges() const { return componentChanges_; }

  Scheduler& scheduler() { return scheduler_; }

  // A collider `other` entered or left the trigger volume on `volume`: every
  // live component on `volume` hears it.
  void triggerEnter(Object& volume, Object& other);
  void triggerExit(Object& volume, Object& other);

  // Frame phases, run by the engine in this order.
  void awaken();          // once, after the scene is built
  void runStartups();
  void runFixedUpdates();
  void runUpdates();
  void resumeSequences();
  // Removals marked during the frame; see Object::remove for the order.
  void removeMarked();

private:
  friend class Component;
  friend class Object;
  void registerComponent(Component& component);
  void queueStart(Component& component);
  void tellVolume(Object& volume, Object& other, void (Component::*callback)(Object&));
  // The live components of one frame phase (update or fixedUpdate), in the
  // order they were added to the scene. A hidden object's components leave
  // it, so a frame visits only what can run: most of a race's scenery waits
  // hidden for its lap.
  struct Roster {
    bool Component::*calls;          // cleared once the component's empty callback ran
    bool Component::*listed;         // in `members`
    std::vector<Component*> members = {};
    std::vector<Component*> joining = {}; // gone live since the phase last ran
  };
  // A component that went live joins the rosters it may run in.
  void enlist(Component& component);
  // Takes in the joining components, calls `callback` on every live,
  // started member, then drops the members that are no longer live and
  // those whose call cleared their `calls` flag.
  static void runEach(Roster& roster, void (Component::*callback)());
  // Disables a marked component, ends its sequences and calls its onDestroy.
  void destroy(Component& component);

  Engine& engine_;
  int buildIndex_;
  uint64_t generation_;
  uint64_t placings_ = 0;
  uint64_t componentChanges_ = 0;
  bool awake_ = false;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Component*> components_;
  // The live components that may have an update or a fixedUpdate of their
  // own: most have neither, and a frame need not visit them.
  Roster updaters_;
  Roster fixedUpdaters_;
  uint64_t nextOrder_ = 0;
  std::vector<Component*> startQueue_;
  bool removalsPending_ = false;
};

template <class T> T* Scene::findComponent() const {
  for (Component* component : components_)
    if (auto* found = componentAs<T>(component)) return found;
  return nullptr;
}

} // namespace gg
