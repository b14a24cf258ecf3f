// Trigger volumes: one enter and one exit per pass however fast the planet
// spins, a stable order, and layers that keep everything but the runner out.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/rigid_body.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

constexpr int kRunner = 1, kZone = 2, kPlanet = 3, kProp = 4;

// Writes every enter and exit its object's trigger volume hears into one
// shared list, as "volume+visitor" and "volume-visitor".
class Visits : public Behaviour<Visits> {
public:
  static constexpr std::string_view Kind = "Visits";
  explicit Visits(std::vector<std::string>& heard) : heard_(heard) {}

protected:
  void onTriggerEnter(Object& other) override { heard_.push_back(object().name() + "+" + other.name()); }
  void onTriggerExit(Object& other) override { heard_.push_back(object().name() + "-" + other.name()); }

private:
  std::vector<std::string>& heard_;
};

// The race's runner: a capsule standing on the planet's top, made a trigger
// volume, on its own layer.
Object& addRunner(Scene& scene, float planetRadius) {
  Object& runner = scene.create("runner");
  runner.setPosition({0.0f, planetRadius + 1.0f, 0.0f});
  runner.add<Collider>(ColliderSettings{
      .shape = ColliderShape::Capsule, .radius = 0.3f, .height = 2.0f, .isTrigger = true, .layer = kRunner});
  return runner;
}

// The race's planet: a ball that meets nothing, spun by its body.
Object& addPlanet(Scene& scene, float radius) {
  Object& planet = scene.create("planet");
  planet.add<Collider>(ColliderSettings{.radius = radius, .layer = kPlanet, .reaches = 0});
  planet.add<RigidBody>(RigidBodySettings{.angularDrag = 0.0f, .useGravity = false, .freezePosition = true});
  return planet;
}

struct PassCase {
  const char* name;
  float angularSpeed; // radians per second
  ColliderSettings volume;
};
void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }


class PassesOverTheRunner : public testing::TestWithParam<PassCase> {};

// A volume on the planet's surface starts underneath and comes round past
// the runner once a turn: one enter and one exit each time, even when it
// moves several times its own width in one step.
TEST_P(PassesOverTheRunner, OneEnterAndOneExitPerTurn) {
  const PassCase c = GetParam();
  constexpr float kRadius = 10.0f;
  constexpr int kTurns = 3;
  std::vector<std::string> heard;
  Harness h{Harness::single([&](Scene& scene) {
    addRunner(scene, kRadius);
    Object& planet = addPlanet(scene, kRadius);
    Object& zone = scene.create("zone", &planet);
    zone.setLocalPosition({0.0f, -kRadius, 0.0f});
    zone.setLocalRotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(1, 0, 0)));
    zone.add<Collider>(c.volume);
    zone.add<Visits>(heard);
  })};
  h.launch();
  h.object("planet").get<RigidBody>()->setAngularVelocity({c.angularSpeed, 0.0f, 0.0f});
  const double seconds = kTurns * 2.0 * std::numbers::pi / c.angularSpeed;
  h.frames(int(seconds / test::kFrame));
  std::vector<std::string> expected;
  for (int turn = 0; turn < kTurns; ++turn) expected.insert(expected.end(), {"zone+runner", "zone-runner"});
  EXPECT_EQ(heard, expected);
}

const ColliderSettings kZoneBall{.radius = 0.5f, .center = {0, 0.5f, 0}, .isTrigger = true, .layer = kZone,
                                 .reaches = layerBit(kRunner)};
const ColliderSettings kLapLine{.shape = ColliderShape::Box, .size = {3.0f, 3.0f, 0.2f}, .center = {0, 1.5f, 0},
                                .isTrigger = true, .layer = kZone, .reaches = layerBit(kRunner)};

// 0.625 rad/s is where the race's fastest torque (0.5) settles its planet
// (mass 0.4, radius 10, angular drag 0.05); the others are far beyond it.
INSTANTIATE_TEST_SUITE_P(Physics, PassesOverTheRunner,
                         testing::Values(PassCase{"ZoneAtTheRacesTopSpeed", 0.625f, kZoneBall},
                                         PassCase{"LapLineAtTheRacesTopSpeed", 0.625f, kLapLine},
                                         PassCase{"ZoneTwentyTimesFaster", 12.5f, kZoneBall},
                                         PassCase{"LapLineTwentyTimesFaster", 12.5f, kLapLine},
                                         PassCase{"LapLineAtBulletsLimit", 70.0f, kLapLine}),
                         [](const auto& test) { return std::string(test.param.name); });

// A ring of zones round the spinning planet, as the race has them: each
// hears the runner come and go once a turn, the one put elsewhere on the
// planet between turns included.
TEST(Physics, EveryZoneOfARingHearsTheRunnerOnceATurnWhereverItIsPut) {
  constexpr float kRadius = 10.0f, kSpeed = 0.625f;
  constexpr int kZones = 12;
  std::vector<std::string> heard;
  // On the rim `degrees` round from the top, where the runner stands.
  const auto putOnRim = [](Object& zone, float degrees) {
    const glm::quat tilt = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    zone.setLocalRotation(tilt);
    zone.setLocalPosition(tilt * glm::vec3(0.0f, kRadius, 0.0f));
  };
  Harness h{Harness::single([&](Scene& scene) {
    addRunner(scene, kRadius);
    Object& planet = addPlanet(scene, kRadius);
    for (int i = 0; i < kZones; ++i) {
      Object& zone = scene.create("zone" + std::to_string(i), &planet);
      putOnRim(zone, 15.0f + 30.0f * float(i));
      zone.add<Collider>(kZoneBall);
      zone.add<Visits>(heard);
    }
  })};
  h.launch();
  h.object("planet").get<RigidBody>()->setAngularVelocity({kSpeed, 0.0f, 0.0f});
  const int turn = int(2.0 * std::numbers::pi / kSpeed / test::kFrame);
  h.frames(turn);
  putOnRim(h.object("zone0"), 195.0f);
  h.frames(turn);
  for (int i = 0; i < kZones; ++i) {
    const std::string zone = "zone" + std::to_string(i);
    std::vector<std::string> its;
    for (const std::string& each : heard)
      if (each.starts_with(zone) && (each[zone.size()] == '+' || each[zone.size()] == '-')) its.push_back(each);
    EXPECT_EQ(its, (std::vector<std::string>{zone + "+runner", zone + "-runner", zone + "+runner", zone + "-runner"}));
  }
}

// Volumes moved by game code: who hears what, and in which order.
struct Gates {
  std::vector<std::string> heard;
  Harness h{Harness::single([this](Scene& scene) {
    addRunner(scene, 0.0f).add<Visits>(heard);
    for (const char* name : {"gateA", "gateB", "gateC"}) {
      Object& gate = scene.create(name);
      gate.setPosition({20.0f, 0.0f, 0.0f});
      gate.add<Collider>(ColliderSettings{
          .shape = ColliderShape::Box, .isTrigger = true, .layer = kZone, .reaches = layerBit(kRunner)});
      gate.add<Visits>(heard);
    }
  })};
  Gates() { h.launch(); }
  void put(const char* gate, float x) { h.object(gate).setPosition({x, 1.0f, 0.0f}); }
  std::vector<std::string> step() {
    heard.clear();
    h.frames(2);
    return heard;
  }
};

TEST(Physics, VolumesHearInTheOrderTheyJoinedAndExitsComeFirst) {
  Gates g;
  g.put("gateB", 0.0f);
  g.put("gateA", 0.0f);
  // Two trigger volumes overlapping: both hear, the runner (oldest) first.
  EXPECT_EQ(g.step(), (std::vector<std::string>{"runner+gateA", "gateA+runner", "runner+gateB", "gateB+runner"}));
  EXPECT_EQ(g.step(), std::vector<std::string>{}) << "staying inside is no news";
  g.put("gateA", 20.0f);
  g.put("gateC", 0.0f);
  EXPECT_EQ(g.step(), (std::vector<std::string>{"runner-gateA", "gateA-runner", "runner+gateC", "gateC+runner"}));
}

TEST(Physics, AVolumeSwitchedOffLetsItsVisitorGoAndBackOnLetsItIn) {
  Gates g;
  g.put("gateA", 0.0f);
  g.step();
  g.h.object("gateA").get<Collider>()->setEnabled(false);
  EXPECT_EQ(g.step(), (std::vector<std::string>{"runner-gateA", "gateA-runner"}));
  g.h.object("gateA").get<Collider>()->setEnabled(true);
  EXPECT_EQ(g.step(), (std::vector<std::string>{"runner+gateA", "gateA+runner"}));
}

// Only the runner reaches a zone: a prop blown through it, scenery standing
// in it and the planet it sits on never count.
TEST(Physics, OnlyTheLayersAVolumeReachesVisitIt) {
  std::vector<std::string> heard;
  Harness h{Harness::single([&](Scene& scene) {
    Object& planet = scene.create("planet");
    planet.add<Collider>(ColliderSettings{.radius = 5.0f, .layer = kPlanet});
    Object& zone = scene.create("zone", &planet);
    zone.setLocalPosition({0.0f, 5.0f, 0.0f});
    zone.add<Collider>(ColliderSettings{.radius = 1.0f, .isTrigger = true, .layer = kZone, .reaches = layerBit(kRunner)});
    zone.add<Visits>(heard);
    Object& tree = scene.create("tree");
    tree.setPosition({0.9f, 5.0f, 0.0f});
    tree.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .layer = kProp});
    Object& prop = scene.create("prop");
    prop.setPosition({0.0f, 5.5f, -3.0f});
    prop.add<Collider>(ColliderSettings{.radius = 0.3f, .layer = kProp});
    prop.add<RigidBody>(RigidBodySettings{.useGravity = false}).setVelocity({0.0f, 0.0f, 3.0f});
  })};
  h.launch();
  h.frames(120);
  EXPECT_GT(h.object("prop").position().z, 2.0f) << "the prop should have flown through the zone";
  EXPECT_EQ(heard, std::vector<std::string>{});
  h.scene().create("runner").add<Collider>(ColliderSettings{.shape = ColliderShape::Capsule, .radius = 0.3f, .layer = kRunner});
  h.object("runner").setPosition({0.0f, 5.5f, 0.0f});
  h.frames(2);
  EXPECT_EQ(heard, std::vector<std::string>{"zone+runner"});
}

struct FloorCase {
  const char* name;
  LayerMask floorReaches;
  bool lands;
};
void PrintTo(const FloorCase& c, std::ostream* out) { *out << c.name; }


class BallOnAFloor : public testing::TestWithParam<FloorCase> {};

// Solids meet only where both reach each other's layer.
TEST_P(BallOnAFloor, LandsOnlyWhereTheLayersMeet) {
  const FloorCase c = GetParam();
  Harness h{Harness::single([&](Scene& scene) {
    Object& floor = scene.create("floor");
    floor.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .size = {10.0f, 1.0f, 10.0f}, .layer = kPlanet,
                                         .reaches = c.floorReaches});
    Object& ball = scene.create("ball");
    ball.setPosition({0.0f, 3.0f, 0.0f});
    ball.add<Collider>(ColliderSettings{.radius = 0.5f, .layer = kProp});
    ball.add<RigidBody>();
  })};
  h.launch();
  h.frames(120);
  const float y = h.object("ball").position().y;
  if (c.lands) EXPECT_NEAR(y, 1.0f, 0.05f);
  else EXPECT_LT(y, -5.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, BallOnAFloor,
                         testing::Values(FloorCase{"FloorReachesEverything", kAllLayers, true},
                                         FloorCase{"FloorReachesProps", layerBit(kProp), true},
                                         FloorCase{"FloorReachesOnlyTheRunner", layerBit(kRunner), false}),
                         [](const auto& test) { return std::string(test.param.name); });

// What rides on a body never meets it: a zone on the planet does not hear
// the planet, and a collider under a body does not push it.
TEST(Physics, ACollidersOwnFamilyNeverMeetsIt) {
  std::vector<std::string> heard;
  Harness h{Harness::single([&](Scene& scene) {
    Object& planet = scene.create("planet");
    planet.add<Collider>(ColliderSettings{.radius = 5.0f});
    planet.add<RigidBody>(RigidBodySettings{.useGravity = false});
    Object& zone = scene.create("zone", &planet);
    zone.setLocalPosition({0.0f, 5.0f, 0.0f});
    zone.add<Collider>(ColliderSettings{.radius = 1.0f, .isTrigger = true});
    zone.add<Visits>(heard);
    Object& rock = scene.create("rock", &planet);
    rock.setLocalPosition({0.0f, -4.5f, 0.0f});
    rock.add<Collider>(ColliderSettings{.radius = 1.0f});
  })};
  h.launch();
  h.frames(60);
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_EQ(h.object("planet").position(), glm::vec3(0.0f));
  EXPECT_EQ(h.object("planet").get<RigidBody>()->angularSpeed(), 0.0f);
}

} // namespace
} // namespace gg
