#pragma once
// A whole engine on in-memory services, for tests that run scenes.
#include <functional>

#include "platform/audio.h"
#include "platform/bullet/bullet_physics.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/recorded_adverts.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace gg::test {

inline constexpr double kFrame = 1.0 / 60.0;

// One scene built by a function; the test's own scene at index 0 and 1.
inline std::function<void(Scene&)>& sceneUnderTest() {
  static std::function<void(Scene&)> build;
  return build;
}

struct Harness {
  MemoryStore store;
  Random random{1};
  Log log{false};
  SilentAudio audio;
  RecordedAdverts adverts;
  Input input;
  std::unique_ptr<Physics> physics = makeBulletPhysics();
  Engine engine;

  explicit Harness(SceneTable scenes)
      : engine(Services{store, random, log, audio, adverts, input, physics.get()}, scenes) {}

  // A harness whose scenes 0 and 1 are both built by `build`.
  static SceneTable single(std::function<void(Scene&)> build) {
    sceneUnderTest() = std::move(build);
    SceneBuilder builder = [](Scene& scene) { sceneUnderTest()(scene); };
    return {builder, builder, builder, builder, builder, builder};
  }

  // Builds scene `index` and runs its start-ups.
  void launch(int index = 0) { engine.launch(index); }
  void frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.frame(seconds);
  }
  Scene& scene() { return engine.scene(); }
  Object& object(const char* name) {
    Object* found = engine.scene().find(name);
    assert(found && "Harness::object(): the scene has no object of that name");
    return *found;
  }
};

} // namespace gg::test
