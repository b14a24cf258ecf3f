/*
 * Draws a random pace and idle for the figure it sits on, writing the idle to the integer
 * parameter Idle that the animator's graph tests.
 */
#include "race/random_animation_picker.h"

#include <cassert>

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/random.h"

namespace gg {

void RandomAnimationPicker::start() {
  anim = object().get<Animator>();
  assert(anim && "RandomAnimationPicker must sit on an object with an Animator");
  speed = random().range(0.5f, 1.5f);
  anim->setSpeed(speed);
  AnimChoose = random().range(1, 3);
  anim->setInteger("Idle", AnimChoose);
}

} // namespace gg
