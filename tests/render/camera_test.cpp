// Which camera draws: the live one with the highest priority.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.h"
#include "tests/harness.h"

namespace gg {
namespace {

struct CameraSpec {
  int priority;
  bool active;
  bool enabled = true;
};

struct PriorityCase {
  const char* what;
  std::vector<CameraSpec> cameras;
  int drawing; // index into cameras, -1: none
};

TEST(CameraPriority, TheLiveCameraWithTheHighestPriorityDraws) {
  const PriorityCase cases[] = {
      {"no camera", {}, -1},
      {"one camera", {{0, true}}, 0},
      {"higher wins", {{0, true}, {5, true}}, 1},
      {"higher wins in any order", {{5, true}, {0, true}}, 0},
      {"an inactive camera does not draw", {{0, true}, {5, false}}, 0},
      {"a disabled camera does not draw", {{0, true}, {5, true, false}}, 0},
      {"a tie goes to the first built", {{3, true}, {3, true}}, 0},
      {"negative priorities are ordered too", {{-2, true}, {-1, true}}, 1},
      {"none live", {{1, false}, {2, false}}, -1},
  };
  for (const PriorityCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h(test::Harness::single([&c](Scene& scene) {
      for (size_t i = 0; i < c.cameras.size(); ++i) {
        Object& object = scene.create("camera" + std::to_string(i));
        object.add<Camera>(CameraSettings{.priority = c.cameras[i].priority}).setEnabled(c.cameras[i].enabled);
        object.setActive(c.cameras[i].active);
      }
    }));
    h.launch();
    const Camera* expected =
        c.drawing < 0 ? nullptr : h.object(("camera" + std::to_string(c.drawing)).c_str()).get<Camera>();
    EXPECT_EQ(drawingCamera(h.scene()), expected);
    // The cameras gathered once choose the same.
    EXPECT_EQ(drawingCamera(camerasOf(h.scene())), expected);
  }
}

TEST(CameraPriority, SwitchingOnTheFinishCameraTakesOverTheView) {
  test::Harness h(test::Harness::single([](Scene& scene) {
    scene.create("raceCamera").add<Camera>();
    Object& finish = scene.create("finishCamera");
    finish.add<Camera>(CameraSettings{.priority = 10});
    finish.setActive(false);
  }));
  h.launch();
  EXPECT_EQ(drawingCamera(h.scene()), h.object("raceCamera").get<Camera>());
  h.object("finishCamera").setActive(true);
  EXPECT_EQ(drawingCamera(h.scene()), h.object("finishCamera").get<Camera>());
  h.object("finishCamera").setActive(false);
  EXPECT_EQ(drawingCamera(h.scene()), h.object("raceCamera").get<Camera>());
}

TEST(Camera, LooksAlongItsObjectsForwardAxis) {
  test::Harness h(test::Harness::single([](Scene& scene) {
    Object& object = scene.create("camera");
    object.setPosition({0, 2, -10});
    object.lookAt({0, 2, 0});
    object.add<Camera>();
  }));
  h.launch();
  const Camera& camera = *h.object("camera").get<Camera>();
  // The point looked at lands in the middle of the picture, in front.
  const glm::vec4 clip = camera.projection(16.0f / 9.0f) * camera.view() * glm::vec4(0, 2, 0, 1);
  EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
  EXPECT_GT(clip.w, 0.0f);
}

// A point at the edge of a 16:9 picture, seen in other window shapes: with
// keepWidth it stays as far from the middle, in reference pixels, as the
// screen layout keeps a control laid over it.
TEST(Camera, KeepingItsWidthAPointStaysUnderTheControlLaidOverIt) {
  test::Harness h(test::Harness::single([](Scene& scene) {
    Object& object = scene.create("camera");
    object.setPosition({0, 0, -10});
    object.lookAt({0, 0, 0});
    object.add<Camera>(CameraSettings{.keepWidth = true});
  }));
  h.launch();
  const Camera& camera = *h.object("camera").get<Camera>();
  // Reference pixels from the middle of the screen to where `world` shows.
  const auto fromMiddle = [&](glm::vec3 world, glm::vec2 screen) {
    const glm::vec4 clip = camera.projection(screen.x / screen.y) * camera.view() * glm::vec4(world, 1);
    return glm::vec2(clip.x / clip.w, clip.y / clip.w) * screen * 0.5f;
  };
  const glm::vec3 point{5.0f, 2.0f, 0.0f};
  const glm::vec2 wide = fromMiddle(point, {1920.0f, 1080.0f});
  for (const glm::vec2 screen : {glm::vec2(1920.0f, 1440.0f), glm::vec2(2160.0f, 1080.0f)}) {
    const glm::vec2 there = fromMiddle(point, screen);
    EXPECT_NEAR(there.x, wide.x, 0.5f) << screen.x << "x" << screen.y;
    EXPECT_NEAR(there.y, wide.y, 0.5f) << screen.x << "x" << screen.y;
  }
}

} // namespace
} // namespace gg
