// Nothing stands between the player's eye and the runner: each character's
// finish camera sees the whole figure all through the finish, and the race
// camera sees the runner's body through its own fart cloud.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "race/character_choice.h"
#include "race/lap_management.h"
#include "race/sight_line.h"
#include "shell/characters/roster.h"
#include "tests/harness.h"
#include "tests/race/race_fixture.h"
#include "tests/race/sight_line.h"
#include "tests/screen_check.h"

namespace gg {
namespace {

using Sight = test::RaceFixture;

std::string joined(const std::set<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += " " + name;
  return all;
}

// The runner's body of character `number`.
Object& bodyOf(CharacterChoice& choice, int number) {
  Object* bodies[] = {choice.jimBody, choice.bobBody, choice.kimBody, choice.donBody, choice.tomBody};
  return *bodies[number - 1];
}

// How many (particle, body part) pairs have a particle of a burst that
// `counts` on the line from `eye` to the part's middle.
template <class Counts>
int particlesOver(const Scene& scene, glm::vec3 eye, const Object& body, const Object* cloud, Counts counts) {
  int over = 0;
  for (const Shape* part : test::drawnShapes(scene)) {
    if (!test::within(part->object(), body) || (cloud && test::within(part->object(), *cloud))) continue;
    const glm::vec3 middle = shapeMiddle(*part);
    for (const auto& each : scene.objects()) {
      const auto* burst = each->get<ParticleBurst>();
      if (!burst || !burst->live() || !counts(*each)) continue;
      for (const Particle& p : burst->particles()) {
        const glm::vec3 d = middle - eye;
        const float t = glm::clamp(glm::dot(p.position - eye, d) / glm::dot(d, d), 0.0f, 1.0f);
        over += glm::distance(eye + t * d, p.position) < p.size / 2.0f;
      }
    }
  }
  return over;
}

// The planet's looks: the ground under the runner's feet.
std::vector<const Object*> groundOf(const LapManagement& laps) {
  std::vector<const Object*> ground{laps.originalWorld};
  for (int number = 1; number <= roster::kCount; ++number)
    ground.push_back(laps.*LapManagement::character(number)->world);
  return ground;
}

// The line of sight crosses a shape through its own primitive, not its box:
// a ball or a post is missed beside its corner.
TEST(SightLine, CrossesAShapeByItsOwnPrimitive) {
  // {primitive, from, to, crosses}: each shape 2 across and 2 tall, its
  // middle at (0, 1, 0).
  const struct {
    Primitive primitive;
    glm::vec3 from, to;
    bool crosses;
  } cases[] = {
      {Primitive::Sphere, {-5, 1, 0}, {5, 1, 0}, true},       {Primitive::Sphere, {-5, 1.9f, 0.9f}, {5, 1.9f, 0.9f}, false},
      {Primitive::Box, {-5, 1.9f, 0.9f}, {5, 1.9f, 0.9f}, true}, {Primitive::Box, {-5, 2.1f, 0}, {5, 2.1f, 0}, false},
      {Primitive::Cylinder, {-5, 1.5f, 0}, {5, 1.5f, 0}, true}, {Primitive::Cylinder, {-3.2f, 1, 5}, {5, 1, -3.2f}, false},
      {Primitive::Box, {-3.2f, 1, 5}, {5, 1, -3.2f}, true},    {Primitive::Sphere, {-5, 1, 0}, {-1.1f, 1, 0}, false},
      {Primitive::Sphere, {-5, 1, 0}, {-0.9f, 1, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    test::Harness h{test::Harness::single([&c](Scene& scene) {
      Object& holder = scene.create("holder");
      holder.setPosition({0, 2, 0});
      holder.add<Shape>(ShapeSettings{.primitive = c.primitive, .offset = {0, -1, 0}, .size = glm::vec3(2.0f)});
    })};
    h.launch();
    EXPECT_EQ(crosses(*h.object("holder").get<Shape>(), c.from, c.to), c.crosses);
  }
}

// From the moment the finish camera takes the view to past the joke's
// prompt, four times a second, for each character's own camera and way of
// moving: no shape and no puff of a burst.
TEST_F(Sight, EachFinishCameraSeesTheWholeRunnerThroughTheFinish) {
  for (int character = 1; character <= roster::kCount; ++character) {
    SCOPED_TRACE(character);
    launch(character);
    until(kGo + 0.1);
    // The last crossing is a real one: the finish begins with the lap line
    // and its posts right by the runner, as in a race.
    crossTo(LapManagement::kFinalLap - 1);
    while (laps->lapsDone < LapManagement::kFinalLap) frames(1);
    const double finished = now();
    Object& body = bodyOf(*engine.scene().findComponent<CharacterChoice>(), character);
    for (double after = 2.1; after <= 16.0; after += 0.25) {
      until(finished + after);
      const Camera* camera = drawingCamera(engine.scene());
      ASSERT_NE(camera, nullptr);
      ASSERT_NE(camera, object("raceCamera").get<Camera>()) << "the finish camera draws";
      const glm::vec3 eye = camera->object().position();
      EXPECT_EQ(joined(test::blockers(engine.scene(), eye, body, {}, groundOf(*laps))), "") << after << " s after the finish";
      const auto notTheRunners = [&](const Object& o) { return !test::within(o, body); };
      EXPECT_EQ(particlesOver(engine.scene(), eye, body, nullptr, notTheRunners), 0) << after << " s after the finish";
    }
  }
}

// What the finish lays over the picture, which the runner must not pass
// behind.
const char* const kOverTheFinish[] = {"racefinMenu", "newHighScore", "fireFunny", "tapMeFunny"};

// Through the finish of a race that sets a new high score, at every shape a
// phone or tablet is held sideways, each character's finish camera shows the
// whole runner clear of the finish panel, the banner and the joke.
TEST_F(Sight, EachFinishViewShowsTheRunnerClearOfThePanelTheBannerAndTheJoke) {
  for (int character = 1; character <= roster::kCount; ++character) {
    SCOPED_TRACE(character);
    launch(character);
    until(kGo + 0.1);
    h.run.TotalScore = h.run.TotalHighScore + 10;
    crossTo(LapManagement::kFinalLap - 1);
    while (laps->lapsDone < LapManagement::kFinalLap) frames(1);
    const double finished = now();
    for (double after = 5.0; after <= 20.0; after += 0.5) {
      until(finished + after);
      for (glm::ivec2 window : test::kLandscapeWindows) {
        const Layout layout(window);
        std::vector<test::Part> over;
        for (const char* name : kOverTheFinish)
          if (active(name)) over.push_back({name, layout.rectOf(object(name))});
        const auto behind = test::partsCovering(over, test::figureOnScreen(engine.scene(), object("character"), layout));
        EXPECT_TRUE(behind.empty()) << after << " s after the finish at " << test::describe(window)
                                    << ", the runner passes behind:" << test::joined(behind);
      }
    }
    EXPECT_TRUE(active("newHighScore"));
  }
}

// A fart's cloud and sparkles billow round the runner, not over it: from the
// race camera every part of the body shows all through the cloud's life.
TEST_F(Sight, TheFartCloudNeverCoversTheRunner) {
  for (int character = 1; character <= roster::kCount; ++character) {
    SCOPED_TRACE(character);
    launch(character);
    until(kGo + 0.1);
    auto& choice = *engine.scene().findComponent<CharacterChoice>();
    Object& body = bodyOf(choice, character);
    Object* clouds[] = {choice.jimFart, choice.bobFart, choice.kimFart, choice.donFart, choice.tomFart};
    Object& cloud = *clouds[character - 1];
    choice.CharacterClicked();
    const double pressed = now();
    ASSERT_TRUE(cloud.activeInScene());
    for (double after = 0.0; after < 1.9; after += 0.1) {
      until(pressed + after);
      const glm::vec3 eye = object("raceCamera").position(); // as the shake has it now
      EXPECT_EQ(joined(test::blockers(engine.scene(), eye, body, {&cloud}, groundOf(*laps))), "")
          << after << " s after the press";
      const auto ofTheCloud = [&](const Object& o) { return test::within(o, cloud); };
      EXPECT_EQ(particlesOver(engine.scene(), eye, body, &cloud, ofTheCloud), 0) << after << " s after the press";
    }
  }
}

} // namespace
} // namespace gg
