/*
 * Keeps a tree of objects whose stored transforms are local; world values are worked out on each
 * call by walking up the parents, and world setters convert back to local before storing. Activity
 * goes the other way: it is cached in each object and pushed down to components and children when
 * it changes. Transform changes are counted through placed(), for the object and its scene.
 * Components are attached at once, but removal only marks them and tells the scene.
 */
#include "platform/object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/component.h"
#include "platform/scene.h"

namespace gg {

Object::Object(Scene& scene, std::string name, Object* parent)
    : scene_(scene), scenePlacings_(scene.placings_), name_(std::move(name)), parent_(parent) {
  if (parent_) {
    parent_->children_.push_back(this);
    activeInScene_ = parent_->activeInScene_;
  }
}

Object::~Object() = default;

std::string Object::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::setParent(Object* parent) {
  assert(parent != this && "An object cannot be its own parent");
  for (Object* up = parent; up; up = up->parent_)
    assert(up != this && "setParent() would make an object a child of its own descendant");
  // Read before the links change, since localToWorld() goes through the current parent.
  const glm::mat4 world = localToWorld();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);

  // Keep the world placement: local = inverse(parent world) * world.
  const glm::mat4 local = parent_ ? glm::inverse(parent_->localToWorld()) * world : world;
  glm::vec3 scale, translation, skew;
  glm::vec4 perspective;
  glm::quat rotation;
  // Skew and perspective are only outputs the call requires; an object stores just position,
  // rotation and scale.
  glm::decompose(local, scale, rotation, translation, skew, perspective);
  localPosition_ = translation;
  localRotation_ = glm::normalize(rotation);
  localScale_ = scale;
  placed();
  refreshActivity(parent_ ? parent_->activeInScene_ : true);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivity(parent_ ? parent_->activeInScene_ : true);
}

void Object::refreshActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Descendants depend on this object only through this flag, so an unchanged result ends the walk
  // here.
  if (now == activeInScene_) return;
  activeInScene_ = now;
  for (auto& component : components_) component->refreshLive();
  for (Object* child : children_) child->refreshActivity(now);
}

// Translation, rotation and scale put together column by column: the same
// numbers as the three matrices multiplied, for a fraction of the work.
glm::mat4 Object::localToParent() const {
  glm::mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the columns scales along the object's own axes, before its rotation: with scale x 2,
  // local point (1, 0, 0) lands 2 units along the turned x axis.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  return local;
}

glm::mat4 Object::localToWorld() const {
  return parent_ ? parent_->localToWorld() * localToParent() : localToParent();
}

glm::vec3 Object::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Object::rotation() const {
  // Multiplies the rotations alone instead of taking them from the world matrix, whose columns
  // also carry scale.
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Object::setPosition(glm::vec3 world) {
  // The w of 1 makes the parent's translation count: under an unturned parent at x 10 with scale
  // 2, world x 14 becomes local x 2.
  setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(world, 1.0f)) : world);
}

void Object::setRotation(glm::quat world) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::quat eulerRotation(glm::vec3 degrees) {
  // About y, then x, then z. A turn of nought is left out, which changes
  // nothing: most joints of a running figure turn about one axis, every frame.
  const glm::vec3 r = glm::radians(degrees);
  glm::quat turn = glm::identity<glm::quat>();
  if (r.y != 0.0f) turn = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  if (r.x != 0.0f) turn = turn * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  if (r.z != 0.0f) turn = turn * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return turn;
}

void Object::setLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = eulerRotation(degrees);
  placed();
}

void Object::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 direction = target - position();
  // A target at the object's own position gives no direction to normalize, so the rotation stays
  // as it is.
  if (glm::length(direction) < 1e-6f) return;
  setRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Object::rotate(glm::vec3 worldAxis, float degrees) {
  if (glm::length(worldAxis) < 1e-6f) return;
  // The new turn stands on the left, so its axis is a world axis; on the right it would be one of
  // the object's own.
  setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis)) * rotation());
}

void Object::rotateAround(glm::vec3 point, glm::vec3 worldAxis, float degrees) {
  if (glm::length(worldAxis) < 1e-6f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis));
  // Swings the offset from the point: 90 degrees about y through the origin takes (1, 0, 0) to (0,
  // 0, -1).
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Object::moveTowards(glm::vec3 target, float maxDistance) {
  const glm::vec3 from = position();
  const glm::vec3 delta = target - from;
  const float distance = glm::length(delta);
  // Lands exactly on a target within reach, and keeps the division below from a zero distance.
  // From 10 away with a limit of 3, the object goes three tenths of the way.
  if (distance <= maxDistance || distance < 1e-9f) {
    setPosition(target);
    return;
  }
  setPosition(from + delta / distance * maxDistance);
}

void Object::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner is set and the component stored and registered before refreshLive(), so whatever
  // that sets off finds it in place.
  ref.object_ = this;
  components_.push_back(std::move(component));
  scene_.registerComponent(ref);
  ref.refreshLive();
}

void Object::remove(Component& component) {
  assert(&component.object() == this && "remove() was called on an object that does not hold this component");
  // A second call for the same component changes nothing.
  if (component.removed_) return;
  component.removed_ = true;
  scene_.removalsPending_ = true;
}

} // namespace gg
