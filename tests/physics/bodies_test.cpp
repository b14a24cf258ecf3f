// Rigid bodies under torque, force and gravity, stepped by the engine at its
// fixed step; and the same run twice ends byte for byte alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/rigid_body.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

// A ball alone in space: no gravity unless asked, nothing to hit.
struct Ball {
  float radius = 1.0f;
  RigidBodySettings body{.useGravity = false};
  ConstantForceSettings push{};
};

Harness ballScene(Ball ball) {
  return Harness{Harness::single([ball](Scene& scene) {
    Object& object = scene.create("ball");
    object.add<Collider>(ColliderSettings{.shape = ColliderShape::Sphere, .radius = ball.radius});
    object.add<RigidBody>(ball.body);
    object.add<ConstantForce>(ball.push);
  })};
}

struct SpinCase {
  const char* name;
  float torque, mass, radius, angularDrag;
};
void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }


class TerminalSpin : public testing::TestWithParam<SpinCase> {};

// Torque against angular drag settles where they balance: T / (I * drag),
// with I = 2/5 m r^2 for a ball; a negative torque turns it the other way.
TEST_P(TerminalSpin, ConstantTorqueSettlesAtTheBalanceOfTorqueAndDrag) {
  const SpinCase c = GetParam();
  Harness h = ballScene({.radius = c.radius,
                         .body = {.mass = c.mass, .angularDrag = c.angularDrag, .useGravity = false},
                         .push = {.torque = {c.torque, 0.0f, 0.0f}}});
  h.launch();
  const double settle = 12.0 / c.angularDrag; // twelve time constants
  h.frames(int(settle / test::kFrame));
  const float inertia = 0.4f * c.mass * c.radius * c.radius;
  const float expected = c.torque / (inertia * c.angularDrag);
  const RigidBody& body = *h.object("ball").get<RigidBody>();
  EXPECT_NEAR(body.angularVelocity().x, expected, std::abs(expected) * 0.01f);
  EXPECT_NEAR(body.angularVelocity().y, 0.0f, 1e-4f);
  EXPECT_NEAR(body.angularVelocity().z, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(h.object("ball").position()), 0.0f, 1e-5f) << "a torque only turns it";
  // The object turns with the body: one more second turns it by the speed.
  const glm::quat was = h.object("ball").rotation();
  h.frames(60);
  const float turned = glm::angle(h.object("ball").rotation() * glm::inverse(was));
  EXPECT_NEAR(turned, std::abs(expected), std::abs(expected) * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Physics, TerminalSpin,
                         testing::Values(SpinCase{"RacePlanetFastest", 0.5f, 0.4f, 10.0f, 0.05f},
                                         SpinCase{"RacePlanetBackwards", -0.3f, 0.4f, 10.0f, 0.05f},
                                         SpinCase{"HeavyDraggedBall", 2.0f, 3.0f, 2.0f, 0.5f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Physics, GravityPullsOnlyWhenSwitchedOn) {
  Harness h = ballScene({});
  h.launch();
  h.frames(60);
  EXPECT_EQ(h.object("ball").position(), glm::vec3(0.0f));
  h.object("ball").get<RigidBody>()->settings.useGravity = true;
  h.frames(60);
  // One second of free fall: g / 2 down, moving at g.
  EXPECT_NEAR(h.object("ball").position().y, -0.5f * 9.81f, 0.2f);
  EXPECT_NEAR(h.object("ball").get<RigidBody>()->velocity().y, -9.81f, 0.05f);
}

TEST(Physics, AConstantForceAcceleratesUntilDragHoldsItBack) {
  const glm::vec3 blast{0.0f, 14.0f, -5.0f};
  Harness free = ballScene({.body = {.mass = 2.0f, .useGravity = false}, .push = {.force = blast}});
  free.launch();
  free.frames(60);
  const RigidBody& body = *free.object("ball").get<RigidBody>();
  EXPECT_NEAR(glm::distance(body.velocity(), blast / 2.0f), 0.0f, 0.01f);
  EXPECT_NEAR(glm::distance(free.object("ball").position(), blast / 4.0f), 0.0f, 0.1f);

  Harness dragged = ballScene({.body = {.mass = 2.0f, .drag = 1.0f, .useGravity = false}, .push = {.force = blast}});
  dragged.launch();
  dragged.frames(60 * 12);
  EXPECT_NEAR(glm::distance(dragged.object("ball").get<RigidBody>()->velocity(), blast / 2.0f), 0.0f, 0.1f);

  // Switched off, the force stops pushing: the ball keeps its speed.
  free.object("ball").get<ConstantForce>()->setEnabled(false);
  const glm::vec3 speed = body.velocity();
  free.frames(30);
  EXPECT_NEAR(glm::distance(body.velocity(), speed), 0.0f, 1e-4f);
}

TEST(Physics, MovingTheObjectPlacesTheBodyAndKeepsItsMotion) {
  Harness h = ballScene({.push = {.force = {1.0f, 0.0f, 0.0f}}});
  h.launch();
  h.frames(30);
  const glm::vec3 speed = h.object("ball").get<RigidBody>()->velocity();
  h.object("ball").setPosition({0.0f, 50.0f, 0.0f});
  h.frames(2); // at least one step
  EXPECT_NEAR(h.object("ball").position().y, 50.0f, 1e-4f);
  EXPECT_GT(h.object("ball").get<RigidBody>()->velocity().x, speed.x);
}

TEST(Physics, AFrozenBodyTurnsInPlaceWhenHit) {
  Harness h{Harness::single([](Scene& scene) {
    Object& planet = scene.create("planet");
    planet.add<Collider>(ColliderSettings{.radius = 2.0f});
    planet.add<RigidBody>(RigidBodySettings{.useGravity = false, .freezePosition = true});
    Object& rock = scene.create("rock");
    rock.setPosition({0.5f, 4.0f, 0.0f});
    rock.add<Collider>(ColliderSettings{.radius = 0.5f});
    rock.add<RigidBody>(RigidBodySettings{.mass = 5.0f});
  })};
  h.launch();
  h.frames(120);
  EXPECT_EQ(h.object("planet").position(), glm::vec3(0.0f));
  EXPECT_GT(h.object("planet").get<RigidBody>()->angularSpeed(), 0.0f) << "the rock glanced off it";
  EXPECT_GT(glm::length(h.object("rock").position()), 2.4f) << "the rock did not sink into it";
}

// A scored prop: it rides on the spinning planet until a body and a blast
// are added to it at run time; then it flies off on its own, and the planet
// spins on undisturbed.
TEST(Physics, APropGivenABodyAtRunTimeLeavesThePlanet) {
  Harness h{Harness::single([](Scene& scene) {
    Object& planet = scene.create("planet");
    planet.add<Collider>(ColliderSettings{.radius = 5.0f});
    planet.add<RigidBody>(RigidBodySettings{.mass = 0.4f, .angularDrag = 0.0f, .useGravity = false, .freezePosition = true});
    Object& prop = scene.create("prop", &planet);
    prop.setLocalPosition({0.0f, 5.2f, 0.0f});
    prop.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .size = glm::vec3(0.5f)});
  })};
  h.launch();
  RigidBody& spin = *h.object("planet").get<RigidBody>();
  spin.setAngularVelocity({0.5f, 0.0f, 0.0f});
  h.frames(30);
  const glm::vec3 riding = h.object("prop").position();
  EXPECT_GT(glm::distance(riding, glm::vec3(0.0f, 5.2f, 0.0f)), 0.5f) << "it rides round with the planet";
  Object& prop = h.object("prop");
  prop.add<RigidBody>(RigidBodySettings{.useGravity = false});
  prop.add<ConstantForce>(ConstantForceSettings{.force = {0.0f, 14.0f, -5.0f}});
  h.frames(60);
  EXPECT_GT(prop.position().y, riding.y + 5.0f) << "blown up and away";
  EXPECT_NEAR(spin.angularVelocity().x, 0.5f, 1e-4f);
  EXPECT_EQ(h.object("planet").position(), glm::vec3(0.0f));
}

// A scene with a bit of everything that moves: a spun planet, falling and
// blown balls, a trigger volume they cross.
void busyScene(Scene& scene) {
  Object& planet = scene.create("planet");
  planet.add<Collider>(ColliderSettings{.radius = 3.0f});
  planet.add<RigidBody>(RigidBodySettings{.mass = 0.4f, .useGravity = false, .freezePosition = true});
  planet.add<ConstantForce>(ConstantForceSettings{.torque = {0.5f, 0.1f, 0.0f}});
  for (int i = 0; i < 6; ++i) {
    Object& ball = scene.create("ball" + std::to_string(i));
    ball.setPosition({0.3f * float(i), 5.0f + float(i), 0.2f * float(i)});
    ball.add<Collider>(ColliderSettings{.radius = 0.4f});
    ball.add<RigidBody>(RigidBodySettings{.mass = 1.0f + float(i), .drag = 0.1f});
    if (i % 2) ball.add<ConstantForce>(ConstantForceSettings{.force = {0.0f, 14.0f, -5.0f}});
  }
  Object& gate = scene.create("gate", &planet);
  gate.setLocalPosition({0.0f, 3.0f, 0.0f});
  gate.add<Collider>(ColliderSettings{.shape = ColliderShape::Box, .size = {4.0f, 4.0f, 0.3f}, .isTrigger = true});
}

TEST(Physics, TheSameRunEndsByteForByteAlike) {
  const auto run = [] {
    Harness h{Harness::single(busyScene)};
    h.launch();
    h.frames(600);
    std::vector<float> poses;
    for (const auto& object : h.scene().objects()) {
      const glm::vec3 p = object->position();
      const glm::quat r = object->rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    }
    return poses;
  };
  const std::vector<float> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_NE(first[3], 1.0f) << "the planet should have turned";
}

// Slow motion leaves a tiny fixed step behind. Back at full speed a frame owes
// far more steps than the cap: the capped steps are stretched, so the planet
// still turns as fast as it does at the normal step.
TEST(Physics, ATinyStepAtFullSpeedKeepsThePlanetsPace) {
  const auto turnedInTenSeconds = [](double fixedStep) {
    Harness h = ballScene({.radius = 10.0f,
                           .body = {.mass = 0.4f, .angularDrag = 0.05f, .useGravity = false},
                           .push = {.torque = {0.5f, 0.0f, 0.0f}}});
    h.launch();
    h.engine.clock().setFixedDeltaTime(fixedStep);
    float turned = 0.0f;
    for (int i = 0; i < 600; ++i) {
      const glm::quat was = h.object("ball").rotation();
      h.frames(1);
      turned += glm::angle(h.object("ball").rotation() * glm::inverse(was));
    }
    return turned;
  };
  const float normal = turnedInTenSeconds(0.02);
  EXPECT_GT(normal, 1.0f);
  EXPECT_NEAR(turnedInTenSeconds(0.0001), normal, normal * 0.02f);
}

} // namespace
} // namespace gg
