#pragma once
// The race scene under test, with a hand on the lap line: crossings made
// one at a time by telling the scene the runner came in, so a test reaches
// any lap count in a few frames instead of a whole race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_table.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/shape.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "race/lap_management.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg::test {

struct RaceFixture : ::testing::Test {
  static constexpr double kGo = 12.5; // the countdown's end

  Harness h{gameScenes()};
  Engine& engine = h.engine;
  RecordingStore& store = h.store;
  LapManagement* laps = nullptr;
  double began = 0.0; // the clock's time when the race scene began

  void launch(int character) {
    resetRun(h.run);
    h.run.CharacterType = character;
    engine.launch(scenes::Race);
    began = engine.clock().time();
    laps = engine.scene().findComponent<LapManagement>();
    ASSERT_NE(laps, nullptr);
  }

  // Game seconds since the race scene last began.
  double now() { return engine.clock().time() - began; }
  void frames(int count) { h.frames(count); }
  // Frames until `seconds` of game time have passed since the scene began.
  void until(double seconds) {
    while (now() < seconds - 1e-9) engine.frame(kFrame);
  }
  Object& object(const char* name) {
    Object* found = engine.scene().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool active(const char* name) { return object(name).activeInScene(); }
  std::string text(const char* name) { return object(name).get<Text>()->text(); }
  Object& lapLine() { return laps->object(); }

  // The runner crosses the line, and a frame applies the new count's row.
  void cross() {
    engine.scene().triggerEnter(lapLine(), object("character"));
    frames(1);
  }
  void crossTo(int lap) {
    while (laps->lapsDone < lap) cross();
  }

  // The names of everything the player could see that is on now.
  std::vector<std::string> activeObjects() {
    std::vector<std::string> names;
    for (const auto& each : engine.scene().objects()) {
      const Object& o = *each;
      const bool seen = o.get<UiRect>() || o.get<Shape>() || o.get<Image>() || o.get<Camera>();
      if (seen && o.activeInScene()) names.push_back(o.path());
    }
    return names;
  }
};

} // namespace gg::test
