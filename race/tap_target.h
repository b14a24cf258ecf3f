#pragma once
// Something in the race's 3D view that answers a tap as a button does: a tap
// whose ray from the drawing camera meets this object's collider (on the
// layer of things to tap) fires onTap, while `onlyWhile` is shown; the rest
// of the time its collider is off. The mystery box opens so, and its gems
// are collected so.
#include <string_view>

#include "platform/component.h"
#include "platform/scene_event.h"

namespace gg {

class Object;

class TapTarget : public Behaviour<TapTarget> {
public:
  static constexpr std::string_view Kind = "TapTarget";

  Object* onlyWhile = nullptr; // taps count while this is shown (its prompt); none: always
  SceneEvent onTap;            // what a tap sets off

protected:
  void update() override;
};

} // namespace gg
