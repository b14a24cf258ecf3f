#pragma once
// A whole engine on in-memory services, for tests that run scenes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/bullet/bullet_physics.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/recorded_adverts.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "shell/run_state.h"
#include "shell/sounds/sound_library.h"

namespace gg::test {

inline constexpr double kFrame = 1.0 / 60.0;

// One scene built by a function; the test's own scene at index 0 and 1.
inline std::function<void(Scene&)>& sceneUnderTest() {
  static std::function<void(Scene&)> build;
  return build;
}

// An in-memory save that also keeps every write, in order.
class RecordingStore final : public Store {
public:
  int32_t read(std::string_view key) override { return values_.read(key); }
  void write(std::string_view key, int32_t value) override {
    writes.emplace_back(key, value);
    values_.write(key, value);
  }
  std::optional<int32_t> readSetting(std::string_view name) override { return values_.readSetting(name); }
  void writeSetting(std::string_view name, int32_t value) override { values_.writeSetting(name, value); }
  std::optional<int32_t> readBestRaceLap(int crossing) override { return values_.readBestRaceLap(crossing); }
  void writeBestRaceLap(int crossing, int32_t score) override { values_.writeBestRaceLap(crossing, score); }
  std::vector<std::pair<std::string, int32_t>> writes; // the game's integers only

private:
  MemoryStore values_;
};

// Writes "+name" when its object comes on and "-name" when it goes off, so a
// test sees the order in which the game switches objects.
class SwitchRecorder final : public Component {
public:
  explicit SwitchRecorder(std::vector<std::string>& log) : log_(log) {}
  std::string_view kind() const override { return "SwitchRecorder"; }

protected:
  void onEnable() override { log_.push_back("+" + object().name()); }
  void onDisable() override { log_.push_back("-" + object().name()); }

private:
  std::vector<std::string>& log_;
};

// The sounds of every harness of a test program: a clip is made once a
// program, when a test first plays it.
inline const SoundLibrary& testSounds() {
  static const SoundLibrary library;
  return library;
}

struct Harness {
  RecordingStore store;
  Random random{1};
  Log log{false};
  SilentAudio audio;
  RecordedAdverts adverts;
  Input input;
  CountingHaptics haptics;
  std::unique_ptr<Physics> physics = makeBulletPhysics();
  RunState run; // what outlives a scene in this run; every integer 0 at first
  Engine engine;

  explicit Harness(SceneTable scenes)
      : engine(Services{.store = store,
                        .random = random,
                        .log = log,
                        .audio = audio,
                        .adverts = adverts,
                        .input = input,
                        .physics = physics.get(),
                        .haptics = &haptics,
                        .game = &run},
               scenes) {
    run.sounds = &testSounds();
  }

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
