/*
 * Moves joints by summing sine waves: update picks a state from the parameters, advances the phase
 * and the blend, and apply writes the resulting pose. start must run before update, since it
 * records the rest pose and the first state that apply depends on. Both states of a blend are
 * sampled at the same phase_, so a change of state keeps its place in the cycle.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/clock.h"
#include "platform/object.h"

namespace gg {

namespace {

constexpr float kTau = 6.2831853f;

// The pointer leads into the list, so it holds only until assign appends a new name.
template <class V> const V* lookUp(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (const auto& [key, value] : list)
    if (key == name) return &value;
  return nullptr;
}

template <class V> void assign(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
  for (auto& [key, held] : list) {
    if (key != name) continue;
    held = value;
    return;
  }
  list.emplace_back(std::string(name), value);
}

} // namespace

Animator::Animator(AnimatorGraph graph, std::vector<Object*> joints) : graph_(std::move(graph)), joints_(std::move(joints)) {
  assert(!graph_.states.empty() && "Animator: the graph needs at least one state, the fallback");
  assert(std::none_of(joints_.begin(), joints_.end(), [](Object* j) { return j == nullptr; }) &&
         "Animator: every joint the graph names must be an object");
  for (const AnimatorState& state : graph_.states)
    for ([[maybe_unused]] const JointWave& wave : state.waves)
      assert(wave.joint >= 0 && size_t(wave.joint) < joints_.size() && "Animator: a wave names a joint the animator was not given");
}

void Animator::setBool(std::string_view name, bool value) { assign(bools_, name, value); }
void Animator::setInteger(std::string_view name, int value) { assign(integers_, name, value); }

bool Animator::getBool(std::string_view name) const {
  const bool* value = lookUp(bools_, name);
  return value && *value;
}

int Animator::getInteger(std::string_view name) const {
  const int* value = lookUp(integers_, name);
  return value ? *value : 0;
}

// True once the parameter was set, even to false, which getBool cannot tell from never set.
bool Animator::hasBool(std::string_view name) const { return lookUp(bools_, name) != nullptr; }
bool Animator::hasInteger(std::string_view name) const { return lookUp(integers_, name) != nullptr; }

void Animator::setSpeed(float speed) {
  assert(speed >= 0.0f && "Animator::setSpeed(): a playback speed cannot be negative");
  speed_ = speed;
}

const std::string& Animator::state() const {
  static const std::string none;
  return state_ < 0 ? none : graph_.states[size_t(state_)].name;
}

int Animator::chooseState() const {
  // Index 0 plays when no condition holds, whatever its own condition says. The loop runs to the
  // end so that the last match wins. An integer never set reads 0 and so matches a condition with
  // value 0.
  int chosen = 0;
  for (size_t i = 0; i < graph_.states.size(); ++i) {
    const AnimatorCondition& when = graph_.states[i].when;
    switch (when.kind) {
    case AnimatorCondition::Kind::Always: chosen = int(i); break;
    case AnimatorCondition::Kind::Bool:
      if (getBool(when.parameter)) chosen = int(i);
      break;
    case AnimatorCondition::Kind::Integer:
      if (getInteger(when.parameter) == when.value) chosen = int(i);
      break;
    }
  }
  return chosen;
}

void Animator::start() {
  rest_.clear();
  for (Object* joint : joints_) rest_.push_back({joint->localPosition(), joint->localRotation()});
  state_ = previous_ = chooseState();
  blend_ = 1.0f;
  apply();
}

void Animator::update() {
  const int chosen = chooseState();
  if (chosen != state_) {
    // Blend from the pose as it stands: a change in mid-blend starts from
    // the state that was being left, which is close enough for a cycle.
    previous_ = blend_ < 0.5f ? previous_ : state_;
    state_ = chosen;
    blend_ = 0.0f;
  }
  // Speed scales the blend as well as the cycle: at 2, a 0.2 s blend takes 0.1 s, and at 0 a blend
  // under way stands still.
  const float dt = float(time().deltaTime()) * speed_;
  // The floor keeps a zero period from dividing by zero.
  const float period = std::max(graph_.states[size_t(state_)].period, 1e-3f);
  // Wrapping to 0 is seamless only for waves whose harmonic is a whole number.
  phase_ = std::fmod(phase_ + dt / period, 1.0f);
  if (graph_.blendSeconds > 0.0f) blend_ = std::min(1.0f, blend_ + dt / graph_.blendSeconds);
  else blend_ = 1.0f;
  apply();
}

// Adds to what poses already holds, so waves on one channel sum up. Base 10 and swing 20 at phase
// 0.25, harmonic 1 and offset 0 give 30, or 15 at weight 0.5.
void Animator::addState(std::vector<Pose>& poses, int state, float weight) const {
  for (const JointWave& wave : graph_.states[size_t(state)].waves) {
    const float value =
        weight * (wave.base + wave.swing * std::sin(kTau * (wave.harmonic * phase_ + wave.offset)));
    Pose& pose = poses[size_t(wave.joint)];
    switch (wave.channel) {
    case JointChannel::TurnX: pose.turn.x += value; break;
    case JointChannel::TurnY: pose.turn.y += value; break;
    case JointChannel::TurnZ: pose.turn.z += value; break;
    case JointChannel::LiftY: pose.lift += value; break;
    }
  }
}

void Animator::apply() {
  // One scratch list, so a frame allocates nothing.
  std::vector<Pose>& poses = poses_;
  // The reset to zero is needed because addState accumulates.
  poses.assign(joints_.size(), Pose{});
  addState(poses, state_, blend_);
  // The two weights sum to 1, so a base shared by both states stays steady through the blend.
  if (blend_ < 1.0f) addState(poses, previous_, 1.0f - blend_);
  for (size_t i = 0; i < joints_.size(); ++i) {
    const glm::quat turn = eulerRotation(poses[i].turn);
    // Built from the rest pose rather than the current one, so nothing drifts from frame to frame;
    // local changes made elsewhere to a joint are overwritten.
    joints_[i]->setLocalRotation(rest_[i].rotation * turn);
    joints_[i]->setLocalPosition(rest_[i].position + glm::vec3(0.0f, poses[i].lift, 0.0f));
  }
}

} // namespace gg
