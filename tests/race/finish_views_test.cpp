// The small pieces of the race's views: the orbiting camera, the zoomer, the
// finish turntable, and the log line of a tap on something solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/scene_table.h"
#include "platform/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "race/camera_class.h"
#include "race/character_choice.h"
#include "race/destructables.h"
#include "race/finish_rotation.h"
#include "race/zoomer.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;
using test::kFrame;

// 60 Hz frames at time scale `scale` for `seconds` of real time.
void run(Harness& h, double scale, double seconds) {
  h.engine.clock().setTimeScale(scale);
  // Rounds to the nearest whole number of frames. A quotient such as 1.0 / kFrame can land a hair
  // under 60, and a bare cast to int would then drop a frame.
  h.frames(int(seconds / kFrame + 0.5));
}

// Each expected angle is 20 degrees times the scale times the real seconds: 0.5 for 2 s gives 20,
// and 0.02 for 1 s gives 0.4. A camera driven by real time would pass the first two cases and fail
// the others.
TEST(CameraClass, CirclesTheTargetsStartAt20DegreesPerSecondOfGameTime) {
  const glm::vec3 start{1.0f, 2.0f, 3.0f};
  // {time scale, real seconds, degrees turned}
  const struct {
    double scale, seconds;
    float degrees;
  } cases[] = {{1.0, 1.0, 20.0f}, {1.0, 3.0, 60.0f}, {0.5, 2.0, 20.0f}, {0.02, 1.0, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    Harness h{Harness::single([start](Scene& scene) {
      Object& target = scene.create("target");
      target.setPosition(start);
      Object& eye = scene.create("eye");
      eye.setPosition(start + glm::vec3(0.0f, 4.0f, 10.0f));
      eye.add<CameraClass>().target = &target;
    })};
    h.launch();
    Object& eye = h.object("eye");
    const glm::vec3 from = eye.position();
    h.object("target").setPosition({40.0f, 0.0f, 0.0f}); // the centre stays where the target was
    run(h, c.scale, c.seconds);
    // Only the offset from the centre is rotated, then the centre is added back, which keeps the
    // radius. angleAxis needs a unit axis, so kAxis is normalised here.
    const glm::quat turn = glm::angleAxis(glm::radians(c.degrees), glm::normalize(CameraClass::kAxis));
    EXPECT_LT(glm::distance(eye.position(), start + turn * (from - start)), 1e-3f);
    EXPECT_GT(glm::dot(eye.forward(), glm::normalize(start - eye.position())), 0.99999f) << "still aimed at the centre";
  }
}

// The distance left is 5 less speed times scale times seconds, with zero as the floor: 2 at half
// scale for 1 s covers 1 and leaves 4. The last two cases have time to cover 15 and 50, so they
// would run far past the goal if the mover did not stop.
TEST(Zoomer, MovesAtItsSpeedAndStopsExactlyOnTheTarget) {
  const glm::vec3 goal{3.0f, 4.0f, 0.0f}; // 5 from the start
  // {speed, time scale, real seconds, distance left}
  const struct {
    float speed;
    double scale, seconds;
    float left;
  } cases[] = {{0.0f, 1.0, 10.0, 5.0f}, {2.0f, 1.0, 1.0, 3.0f}, {2.0f, 0.5, 1.0, 4.0f},
               {3.0f, 1.0, 5.0, 0.0f},  {100.0f, 1.0, 0.5, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    Harness h{Harness::single([&c, goal](Scene& scene) {
      Object& target = scene.create("goal");
      target.setPosition(goal);
      auto& zoomer = scene.create("mover").add<Zoomer>();
      zoomer.target = &target;
      zoomer.speed = c.speed;
    })};
    h.launch();
    run(h, c.scale, c.seconds);
    const glm::vec3 at = h.object("mover").position();
    EXPECT_NEAR(glm::distance(at, goal), c.left, 1e-3f);
    // Arrival is held to exact equality, since the 1e-3 tolerance above would also accept a mover
    // that jitters around the goal.
    if (c.left == 0.0f) {
      EXPECT_EQ(at, goal);
    }
  }
}

TEST(FinishRotation, TurnsADegreeEachFrameWhateverTheTimeAndSwitchesThePlayCameraOff) {
  Harness h{Harness::single([](Scene& scene) {
    Object& playCam = scene.create("playCam");
    playCam.add<Camera>();
    Object& turntable = scene.create("turntable");
    turntable.add<FinishRotation>().playCam = &playCam;
    turntable.setActive(false);
  })};
  h.launch();
  h.frames(10);
  Object& turntable = h.object("turntable");
  EXPECT_TRUE(h.object("playCam").activeSelf()) << "until the turntable first comes on";
  turntable.setActive(true);
  // {time scale, frame seconds}: 60 frames each
  const struct {
    double scale, frame;
  } cases[] = {{1.0, kFrame}, {0.02, kFrame}, {1.0, 1.0 / 30.0}};
  // The angle runs on from case to case: 60, 120, then 180 degrees. Sixty frames add the same 60
  // whether the clock is nearly stopped at 0.02 or each frame lasts twice as long, which a turn
  // based on elapsed time would not do.
  float degrees = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    h.engine.clock().setTimeScale(c.scale);
    h.frames(60, c.frame);
    degrees += 60.0f;
    const glm::quat expected = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    // q and -q are the same rotation, so the sign of the dot product is dropped. Its size is the
    // cosine of half the angle between the two: a turn one degree out gives about 0.99996 and
    // fails.
    EXPECT_GT(std::abs(glm::dot(turntable.rotation(), expected)), 1.0f - 1e-6f);
    EXPECT_FALSE(h.object("playCam").activeSelf());
  }
}

// The game log's lines, sorted.
std::vector<std::string> lines(const Log& log) {
  std::vector<std::string> texts;
  for (const Log::Entry& entry : log.entries()) texts.push_back(entry.text);
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(Destructables, APressOnAnyColliderLogsEachOnesObject) {
  // A camera at z = -10 looking at a ball; a second Destructables stands on
  // an object with nothing to hit.
  Harness h{Harness::single([](Scene& scene) {
    Object& eye = scene.create("eye");
    eye.setPosition({0.0f, 0.0f, -10.0f});
    eye.add<Camera>();
    Object& ball = scene.create("ball");
    ball.add<Collider>(ColliderSettings{.radius = 1.0f});
    ball.add<Destructables>();
    // It has no collider, yet its line is expected too: a press that hits the ball makes both
    // Destructables log, not just the one struck.
    scene.create("bystander").add<Destructables>();
  })};
  h.launch();
  const glm::vec2 wide{2340.0f, 1080.0f}; // a phone's long screen, in reference pixels
  const std::vector<std::string> both = {"hitball", "hitbystander"}, none;
  // {what, screen, press point, lines}
  const struct {
    const char* what;
    // The same point, half the reference size, hits on the reference screen and misses on the long
    // one, whose centre lies elsewhere. Handling a press therefore has to use the screen size that
    // came with it.
    glm::vec2 screen, point;
    std::vector<std::string> lines;
  } cases[] = {
      {"on the ball", kReferenceSize, kReferenceSize * 0.5f, both},
      {"on the sky", kReferenceSize, {5.0f, 5.0f}, none},
      {"on the ball of a long screen", wide, wide * 0.5f, both},
      {"off it on a long screen", wide, kReferenceSize * 0.5f, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h.log.clear();
    h.input.queuePress(c.point, c.screen);
    h.frames(3);
    EXPECT_EQ(lines(h.log), c.lines);
  }
  h.log.clear();
  h.input.moveTo(kReferenceSize * 0.5f);
  h.frames(3);
  EXPECT_TRUE(h.log.entries().empty()) << "a pointer over the ball without a press";
}

TEST(Destructables, ATapOnThePlanetIsLoggedAndTheFartButtonStillFarts) {
  Harness h{gameScenes()};
  h.run.CharacterType = 1;
  h.launch(scenes::Race);
  // Takes the race past GO, before which there is no fart button to tap.
  h.frames(int(12.6 / kFrame));
  CharacterChoice& choice = *h.scene().findComponent<CharacterChoice>();
  h.input.queuePress({kReferenceSize.x * 0.5f, kReferenceSize.y * 0.9f});
  h.frames(1);
  EXPECT_EQ(lines(h.log), std::vector<std::string>{"hitworld"});
  h.log.clear();
  h.input.queuePress({5.0f, 5.0f});
  h.frames(1);
  EXPECT_TRUE(h.log.entries().empty()) << "the sky";

  // A tap on the fart button, as a window delivers it: the press and the
  // button.
  const Layout layout(glm::ivec2(1920, 1080));
  const glm::vec2 onButton = layout.rectOf(*choice.characterAction).centre();
  h.input.queuePress(onButton);
  Button* button = layout.buttonAt(h.scene(), onButton);
  // The lookup has to find the fart button itself, which shows that no other button takes a tap at
  // its centre.
  ASSERT_EQ(button, choice.characterAction->get<Button>());
  EXPECT_TRUE(button->press());
  h.frames(1);
  EXPECT_TRUE(choice.isFarting);
}

} // namespace
} // namespace gg
