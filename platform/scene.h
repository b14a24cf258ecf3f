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
  // Calls `callback` on every live, started component of `list`, and drops
  // from it those whose call cleared their `calls` flag.
  static void runEach(std::vector<Component*>& list, void (Component::*callback)(), bool Component::*calls);
  // Disables a marked component, ends its sequences and calls its onDestroy.
  void destroy(Component& component);

  Engine& engine_;
  int buildIndex_;
  bool awake_ = false;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Component*> components_;
  // The components that may have an update or a fixedUpdate of their own,
  // in the order they were added: most have neither, and a frame need not
  // visit them.
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> startQueue_;
  bool removalsPending_ = false;
};

template <class T> T* Scene::findComponent() const {
  for (Component* component : components_)
    if (auto* found = dynamic_cast<T*>(component)) return found;
  return nullptr;
}

} // namespace gg
