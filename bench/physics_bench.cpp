// What one fixed physics step costs in the race's setting: the planet spun by
// a constant torque, the runner's capsule standing on top, and 60 scoring
// zones (plus the lap line) riding round on the planet's surface. The race's
// whole frame, logic and physics, has 0.017 ms headless; a step must leave
// most of that to the game. It must not allocate either: the counter shows
// allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/physics.h"
#include "platform/rigid_body.h"
#include "tests/harness.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counts every allocation; the pair below hands memory to and from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace gg {
namespace {

constexpr int kRunner = 1, kZone = 2, kPlanet = 3;
constexpr float kRadius = 10.0f;
int gZones = 60; // scene builders are plain functions: the size comes through here

void buildRaceSetting(Scene& scene) {
  Object& planet = scene.create("planet");
  planet.add<Collider>(ColliderSettings{.radius = kRadius, .layer = kPlanet, .reaches = 0});
  planet.add<RigidBody>(RigidBodySettings{.mass = 0.4f, .angularDrag = 0.05f, .useGravity = false, .freezePosition = true});
  planet.add<ConstantForce>(ConstantForceSettings{.torque = {0.5f, 0.0f, 0.0f}});
  Object& runner = scene.create("runner");
  runner.setPosition({0.0f, kRadius + 1.0f, 0.0f});
  runner.add<Collider>(ColliderSettings{
      .shape = ColliderShape::Capsule, .radius = 0.3f, .height = 2.0f, .isTrigger = true, .layer = kRunner});
  // Round the runner's path, on alternate sides of it.
  for (int i = 0; i <= gZones; ++i) {
    Object& zone = scene.create(i < gZones ? "zone" : "lapLine", &planet);
    const float angle = 2.0f * std::numbers::pi_v<float> * (float(i) + 0.5f) / float(gZones + 1);
    const glm::quat turn = glm::angleAxis(angle, glm::vec3(1, 0, 0));
    zone.setLocalRotation(turn);
    zone.setLocalPosition(turn * glm::vec3(i % 2 ? 0.8f : -0.8f, kRadius, 0.0f));
    const bool lap = i == gZones;
    zone.add<Collider>(ColliderSettings{.shape = lap ? ColliderShape::Box : ColliderShape::Sphere,
                                        .radius = 0.5f,
                                        .size = {3.0f, 3.0f, 0.2f},
                                        .center = {0.0f, lap ? 1.5f : 0.5f, 0.0f},
                                        .isTrigger = true,
                                        .layer = kZone,
                                        .reaches = layerBit(kRunner)});
  }
}

void PhysicsStepRaceSetting(benchmark::State& state) {
  gZones = int(state.range(0));
  test::Harness bench{test::Harness::single(buildRaceSetting)};
  bench.launch();
  Physics& physics = *bench.physics;
  Scene& scene = bench.scene();
  // Up to the race's top speed, so zones keep passing the runner.
  for (int i = 0; i < 3000; ++i) physics.step(scene, 0.02);
  const long allocationsBefore = gAllocations.load();
  long steps = 0;
  for (auto _ : state) {
    physics.step(scene, 0.02);
    ++steps;
  }
  state.counters["allocations/step"] = double(gAllocations.load() - allocationsBefore) / double(steps);
  state.counters["zones"] = gZones;
  state.counters["angularSpeed"] = scene.find("planet")->get<RigidBody>()->angularSpeed();
}

BENCHMARK(PhysicsStepRaceSetting)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gg

BENCHMARK_MAIN();
