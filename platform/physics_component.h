#pragma once
// Base of the components the physics world works with (rigid bodies,
// colliders, constant forces): each joins the world of its engine while it
// is live and leaves it when it stops being live. Without a physics world
// they only hold their settings.
#include "platform/component.h"
#include "platform/physics.h"

namespace gg {

template <class T> class PhysicsComponent : public Component {
protected:
  void onEnable() override {
    if (Physics* physics = physicsOf(*this)) physics->add(static_cast<T&>(*this));
  }
  void onDisable() override {
    if (Physics* physics = physicsOf(*this)) physics->remove(static_cast<T&>(*this));
  }
};

} // namespace gg
