#pragma once
// How the figures move: one animator graph that every figure shares. Two
// idles chosen by the integer "Idle" (1, the default, breathes and sways;
// 2 looks about and taps a foot), then "Walk" and "Run" on top of them.
#include "platform/animator.h"

namespace gg {

// The rig's joints, in the order the animator is given them.
enum FigureJoint : int { Hips, Body, Head, ArmL, ArmR, LegL, LegR, KneeL, KneeR, kFigureJoints };

const AnimatorGraph& figureCycles();

} // namespace gg
