#pragma once
// A scene object: a named node of a scene with a transform, an active flag and
// components. Objects belong to their scene and live exactly as long as it.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component_as.h"

namespace gg {

class Component;
class Scene;

// The rotation of Euler angles in degrees, turned about z, then x, then y.
glm::quat eulerRotation(glm::vec3 degrees);

class Object {
public:
  Object(Scene& scene, std::string name, Object* parent);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  Scene& scene() const { return scene_; }

  // Hierarchy -------------------------------------------------------------
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  // Makes this a child of `parent` (nullptr: a root), keeping its world
  // position, rotation and scale.
  void setParent(Object* parent);
  // The names from the scene root down to this object, joined with '/'.
  std::string path() const;

  // Activity --------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  // Active in the scene: this object and every parent are active.
  bool activeInScene() const { return activeInScene_; }
  // Activating an object already active does nothing (a sound object then
  // plays nothing); the change reaches every component below it.
  void setActive(bool active);

  // Transform ---------------------------------------------------------------
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    placed();
  }
  void setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    placed();
  }
  void setLocalScale(glm::vec3 s) {
    localScale_ = s;
    placed();
  }
  // Goes up whenever the local position, rotation or scale is set or the
  // parent changes (even to what it was): the same count means the object
  // has not been touched since, with no need to compare its transform.
  uint32_t placings() const { return placings_; }

  // The map from this object's frame to its parent's (the world's, for a root).
  glm::mat4 localToParent() const;
  glm::mat4 localToWorld() const;
  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(glm::vec3 world);
  void setRotation(glm::quat world);
  // Rotation in degrees about x, y, z, applied in the order z, x, y.
  void setLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  // Turns the object so that its forward axis points at `target`.
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
  // Rotates by `degrees` about an axis given in world space, through the
  // object's own position.
  void rotate(glm::vec3 worldAxis, float degrees);
  // Rotates position and orientation by `degrees` about the world axis
  // through `point`.
  void rotateAround(glm::vec3 point, glm::vec3 worldAxis, float degrees);
  // Moves at most `maxDistance` towards `target`, never past it.
  void moveTowards(glm::vec3 target, float maxDistance);

  // Components --------------------------------------------------------------
  // Adds a component at run time; it starts in the first frame its object is
  // active.
  template <class T, class... Args> T& add(Args&&... args);
  // The first component of kind T (or derived from it), or nullptr.
  template <class T> T* get() const;
  // Marks a component for removal at the end of the frame; until then it is
  // still found by get(). At the end of the frame every marked component is
  // disabled (onDisable, if it was live), loses its sequences and hears
  // onDestroy, in the order components were added to the scene; components
  // that those callbacks mark go next, in rounds, until none is left. Each
  // goes exactly once.
  void remove(Component& component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class Scene;
  void attach(std::unique_ptr<Component> component);
  void refreshActivity(bool parentActive);
  // Counts a placing, here and in the scene's count of them all. Inline, as
  // a running figure's joints are placed hundreds of times a frame.
  void placed() {
    ++placings_;
    ++scenePlacings_;
  }

  Scene& scene_;
  uint64_t& scenePlacings_; // the scene's count of every object's placings
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  bool activeSelf_ = true;
  bool activeInScene_ = true;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint32_t placings_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T& Object::add(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  attach(std::move(component));
  return ref;
}

template <class T> T* Object::get() const {
  for (const auto& component : components_)
    if (auto* found = componentAs<T>(component.get())) return found;
  return nullptr;
}

} // namespace gg
