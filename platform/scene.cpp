#include "platform/scene.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <map>

#include "platform/component.h"
#include "platform/engine.h"

namespace gg {

namespace {

// The scenes built so far in this program: each scene's generation. It only
// numbers them; nothing reads it as state.
std::atomic<uint64_t> scenesBuilt{0};

} // namespace

Scene::Scene(Engine& engine, int buildIndex)
    : engine_(engine), buildIndex_(buildIndex), generation_(++scenesBuilt), scheduler_(engine.clock()),
      updaters_{&Component::updates_, &Component::listedToUpdate_},
      fixedUpdaters_{&Component::fixedUpdates_, &Component::listedToFixedUpdate_} {}

Scene::~Scene() {
  // Sequences first: none of their remaining steps may run against
  // components that are being destroyed.
  scheduler_.stopAll();
  for (Component* component : components_) {
    component->gone_ = true;
    component->onDestroy();
  }
  components_.clear();
  objects_.clear();
}

Object& Scene::create(std::string name, Object* parent) {
  assert((!parent || &parent->scene() == this) && "create(): the parent belongs to another scene");
  objects_.push_back(std::make_unique<Object>(*this, std::move(name), parent));
  return *objects_.back();
}

Object* Scene::find(std::string_view nameOrPath) const {
  Object* byName = nullptr;
  int named = 0;
  for (const auto& object : objects_) {
    if (object->name() != nameOrPath) continue;
    byName = object.get();
    ++named;
  }
  if (named == 1) return byName;
  for (const auto& object : objects_)
    if (object->path() == nameOrPath) return object.get();
  return nullptr;
}

void Scene::registerComponent(Component& component) {
  component.order_ = nextOrder_++;
  components_.push_back(&component);
  ++componentChanges_;
}

void Scene::enlist(Component& component) {
  for (Roster* roster : {&updaters_, &fixedUpdaters_})
    if (component.*roster->calls && !(component.*roster->listed)) roster->joining.push_back(&component);
}

void Scene::queueStart(Component& component) {
  if (component.queuedToStart_) return;
  component.queuedToStart_ = true;
  startQueue_.push_back(&component);
}

void Scene::awaken() {
  assert(!awake_ && "awaken() runs once, after the scene is built");
  awake_ = true;
  // Build order: parents are created before their children, so this is also
  // the order of the hierarchy.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
}

void Scene::runStartups() {
  // A start-up may activate more objects; they start in this same frame.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component& component = *startQueue_[i];
    component.queuedToStart_ = false;
    if (component.started_ || !component.live_) continue; // queued again when it goes live
    component.started_ = true;
    component.start();
  }
  startQueue_.clear();
}

void Scene::runFixedUpdates() { runEach(fixedUpdaters_, &Component::fixedUpdate); }

void Scene::runUpdates() { runEach(updaters_, &Component::update); }

void Scene::runEach(Roster& roster, void (Component::*callback)()) {
  std::vector<Component*>& members = roster.members;
  if (!roster.joining.empty()) {
    // Into their places by the order they were added; one joining twice, or
    // gone again since, is left out.
    const size_t before = members.size();
    for (Component* component : roster.joining) {
      if (!component->live_ || component->*roster.listed || !(component->*roster.calls)) continue;
      component->*roster.listed = true;
      members.push_back(component);
    }
    roster.joining.clear();
    const auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(members.begin() + before, members.end(), byOrder);
    std::inplace_merge(members.begin(), members.begin() + before, members.end(), byOrder);
  }
  // Components that join during the loop are left for the next time, after
  // their start-up.
  bool dropped = false;
  const size_t count = members.size();
  for (size_t i = 0; i < count; ++i) {
    Component& component = *members[i];
    if (component.live_ && component.started_) (component.*callback)();
    if (!component.live_ || !(component.*roster.calls)) dropped = true;
  }
  if (!dropped) return;
  std::erase_if(members, [&roster](Component* c) {
    const bool leaves = !c->live_ || !(c->*roster.calls);
    if (leaves) c->*roster.listed = false;
    return leaves;
  });
}

void Scene::resumeSequences() { scheduler_.resumeDue(); }

void Scene::tellVolume(Object& volume, Object& other, void (Component::*callback)(Object&)) {
  // By index: a callback may add components to the volume.
  for (size_t i = 0; i < volume.components_.size(); ++i)
    if (volume.components_[i]->live_) (volume.components_[i].get()->*callback)(other);
}

void Scene::triggerEnter(Object& volume, Object& other) { tellVolume(volume, other, &Component::onTriggerEnter); }

void Scene::triggerExit(Object& volume, Object& other) { tellVolume(volume, other, &Component::onTriggerExit); }

void Scene::removeMarked() {
  // In rounds: first every component marked during the frame, in the order
  // they were added; then those that the first round's onDisable and
  // onDestroy marked, again in that order; and so on until none is left.
  // Each marked component goes exactly once, wherever it sits in the list.
  // Most frames remove nothing, and then no list is walked.
  if (!removalsPending_) return;
  std::vector<Component*> round;
  while (removalsPending_) {
    removalsPending_ = false;
    round.clear();
    for (Component* component : components_)
      if (component->removed_ && !component->gone_) round.push_back(component);
    for (Component* component : round) destroy(*component);
  }
  const auto removed = [](Component* c) { return c->removed_; };
  std::erase_if(startQueue_, removed);
  std::erase_if(components_, removed);
  ++componentChanges_;
  for (Roster* roster : {&updaters_, &fixedUpdaters_}) {
    std::erase_if(roster->members, removed);
    std::erase_if(roster->joining, removed);
  }
  for (const auto& object : objects_)
    std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
}

void Scene::destroy(Component& component) {
  component.gone_ = true;
  if (component.live_) {
    component.live_ = false;
    component.onDisable();
  }
  component.stopSequences();
  component.onDestroy();
}

} // namespace gg
