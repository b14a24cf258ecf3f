#include "shell/characters/figure_cycles.h"

namespace gg {

namespace {

using C = JointChannel;
using K = AnimatorCondition::Kind;

// The figure faces +z: a positive turn about x swings a hanging limb back
// and tips the body forward; its left side is +x, so a positive turn about
// z lifts the left arm out and a negative one the right.
AnimatorGraph build() {
  AnimatorGraph graph;
  graph.states.push_back({.name = "Idle1", .when = {}, .period = 2.4f, .waves = {
      {.joint = Hips, .channel = C::LiftY, .swing = 0.02f},
      {.joint = Body, .channel = C::TurnX, .base = 2.0f, .swing = 2.0f, .offset = 0.25f},
      {.joint = Head, .channel = C::TurnZ, .swing = 5.0f},
      {.joint = ArmL, .channel = C::TurnZ, .base = 8.0f, .swing = 3.0f},
      {.joint = ArmR, .channel = C::TurnZ, .base = -8.0f, .swing = -3.0f},
  }});
  graph.states.push_back({.name = "Idle2", .when = {.kind = K::Integer, .parameter = "Idle", .value = 2}, .period = 3.0f, .waves = {
      {.joint = Hips, .channel = C::TurnZ, .swing = 4.0f},
      {.joint = Body, .channel = C::TurnZ, .swing = -3.0f},
      {.joint = Head, .channel = C::TurnY, .swing = 30.0f},
      {.joint = Head, .channel = C::TurnX, .base = -6.0f},
      // Hands on hips: elbows out, forearms in.
      {.joint = ArmL, .channel = C::TurnZ, .base = 28.0f, .swing = 4.0f},
      {.joint = ArmR, .channel = C::TurnZ, .base = -28.0f, .swing = 4.0f},
      // The right foot taps, three times a cycle.
      {.joint = LegR, .channel = C::TurnX, .base = -10.0f, .swing = 6.0f, .harmonic = 3.0f},
      {.joint = KneeR, .channel = C::TurnX, .base = 12.0f, .swing = 6.0f, .harmonic = 3.0f},
  }});
  graph.states.push_back({.name = "Walk", .when = {.kind = K::Bool, .parameter = "Walk"}, .period = 1.0f, .waves = {
      // Down as a foot lands, up as the legs pass: twice a stride.
      {.joint = Hips, .channel = C::LiftY, .base = 0.01f, .swing = 0.045f, .harmonic = 2.0f, .offset = 0.25f},
      {.joint = Hips, .channel = C::TurnY, .swing = 6.0f},
      {.joint = Body, .channel = C::TurnY, .swing = -9.0f},
      {.joint = Body, .channel = C::TurnX, .base = 4.0f},
      {.joint = LegL, .channel = C::TurnX, .swing = 30.0f},
      {.joint = LegR, .channel = C::TurnX, .swing = 30.0f, .offset = 0.5f},
      // Knees bend as the leg swings through, and stay nearly straight on the ground.
      {.joint = KneeL, .channel = C::TurnX, .base = 18.0f, .swing = 18.0f, .offset = 0.75f},
      {.joint = KneeR, .channel = C::TurnX, .base = 18.0f, .swing = 18.0f, .offset = 0.25f},
      // Each arm swings against its leg.
      {.joint = ArmL, .channel = C::TurnX, .swing = 25.0f, .offset = 0.5f},
      {.joint = ArmR, .channel = C::TurnX, .swing = 25.0f},
      {.joint = ArmL, .channel = C::TurnZ, .base = 6.0f},
      {.joint = ArmR, .channel = C::TurnZ, .base = -6.0f},
  }});
  graph.states.push_back({.name = "Run", .when = {.kind = K::Bool, .parameter = "Run"}, .period = 0.62f, .waves = {
      {.joint = Hips, .channel = C::LiftY, .base = 0.04f, .swing = 0.1f, .harmonic = 2.0f, .offset = 0.25f},
      {.joint = Hips, .channel = C::TurnY, .swing = 8.0f},
      {.joint = Body, .channel = C::TurnX, .base = 16.0f, .swing = 3.0f, .harmonic = 2.0f},
      {.joint = Body, .channel = C::TurnY, .swing = -12.0f},
      {.joint = Head, .channel = C::TurnX, .base = -12.0f},
      {.joint = LegL, .channel = C::TurnX, .base = -12.0f, .swing = 52.0f},
      {.joint = LegR, .channel = C::TurnX, .base = -12.0f, .swing = 52.0f, .offset = 0.5f},
      {.joint = KneeL, .channel = C::TurnX, .base = 45.0f, .swing = 40.0f, .offset = 0.75f},
      {.joint = KneeR, .channel = C::TurnX, .base = 45.0f, .swing = 40.0f, .offset = 0.25f},
      // Pumping arms, held forward.
      {.joint = ArmL, .channel = C::TurnX, .base = -20.0f, .swing = 60.0f, .offset = 0.5f},
      {.joint = ArmR, .channel = C::TurnX, .base = -20.0f, .swing = 60.0f},
      {.joint = ArmL, .channel = C::TurnZ, .base = 12.0f},
      {.joint = ArmR, .channel = C::TurnZ, .base = -12.0f},
  }});
  return graph;
}

} // namespace

const AnimatorGraph& figureCycles() {
  static const AnimatorGraph graph = build();
  return graph;
}

} // namespace gg
