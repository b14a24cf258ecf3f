#pragma once
// An animator: moves a figure's joints through procedural cycles, chosen by
// named boolean and integer parameters and played at a playback speed.
//
// Its graph lists states in order. Every frame the last state whose condition
// holds plays, so a later state wins while an earlier one's parameter stays
// set: "Walk" true walks, "Run" true as well runs. A state is one cycle: per
// joint, turns about the joint's local axes and a lift along its local y,
// each a sine over the cycle. The joints are scene objects (usually children
// of the animator's own object); the pose they have when the animator starts
// is the rest pose the cycles swing about. A change of state blends over a
// short time, so limbs never snap.
//
//   Animator& anim = body.add<Animator>(graph, std::vector<Object*>{hips, legL, legR});
//   anim.setBool("Walk", true);
//   anim.setSpeed(1.5f);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"

namespace gg {

class Object;

// When a state plays: always (the first state, the fallback), while a boolean
// parameter is true, or while an integer parameter equals `value`.
struct AnimatorCondition {
  enum class Kind { Always, Bool, Integer };
  Kind kind = Kind::Always;
  std::string parameter;
  int value = 0;
};

// What a wave moves: a turn about the joint's local x, y or z axis (degrees),
// or a lift along its local y (world units).
enum class JointChannel { TurnX, TurnY, TurnZ, LiftY };

// One sine on one joint: base + swing * sin(2 pi (harmonic * phase + offset)),
// where phase runs from 0 to 1 over the state's cycle.
struct JointWave {
  int joint = 0; // index into the animator's joints
  JointChannel channel = JointChannel::TurnX;
  float base = 0.0f;
  float swing = 0.0f;
  float harmonic = 1.0f; // whole cycles of this wave per cycle of the state
  float offset = 0.0f;   // in cycles, 0.5 for the opposite limb
};

struct AnimatorState {
  std::string name;
  AnimatorCondition when;
  float period = 1.0f; // seconds of one cycle at playback speed 1
  std::vector<JointWave> waves;
};

struct AnimatorGraph {
  std::vector<AnimatorState> states; // the first is the fallback and should be Always
  float blendSeconds = 0.2f;         // how long a change of state takes
};

class Animator final : public Component {
public:
  // `joints` are the objects the graph's wave indices name; none may be null.
  Animator(AnimatorGraph graph, std::vector<Object*> joints);
  std::string_view kind() const override { return "Animator"; }

  // Parameters by name. A parameter never set reads false or 0.
  void setBool(std::string_view name, bool value);
  void setInteger(std::string_view name, int value);
  bool getBool(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool hasBool(std::string_view name) const;
  bool hasInteger(std::string_view name) const;

  // Playback speed: 1 plays each cycle in its period, 2 twice as fast.
  // Negative speeds are a mistake.
  float speed() const { return speed_; }
  void setSpeed(float speed);

  // The state playing now (the one blended towards); empty before the first
  // frame.
  const std::string& state() const;
  const std::vector<Object*>& joints() const { return joints_; }

protected:
  void start() override;
  void update() override;

private:
  struct Pose {
    glm::vec3 turn{0.0f}; // degrees about x, y, z
    float lift = 0.0f;
  };
  struct Rest {
    glm::vec3 position;
    glm::quat rotation;
  };

  int chooseState() const;
  void addState(std::vector<Pose>& poses, int state, float weight) const;
  void apply();

  AnimatorGraph graph_;
  std::vector<Object*> joints_;
  std::vector<Rest> rest_;
  std::vector<Pose> poses_;
  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::pair<std::string, int>> integers_;
  float speed_ = 1.0f;
  int state_ = -1;
  int previous_ = -1;
  float blend_ = 1.0f;  // 0 at a change of state, 1 once the new state plays alone
  float phase_ = 0.0f; // position in the cycle, 0..1
};

} // namespace gg
