// The race's pause: the body fastened to the turning planet and both put back
// where each pause found them, the screen's steps, the advert, and the race
// running on beneath, on the real scene with its physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/scene_table.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/rigid_body.h"
#include "race/character_choice.h"
#include "race/lap_management.h"
#include "race/pause_menu.h"
#include "race/player_pos.h"
#include "race/race_layers.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/race/race_fixture.h"
#include "tests/screen_check.h"

namespace gg {
namespace {

using test::kFrame;

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};

Pose poseOf(const Object& object) { return {object.position(), object.rotation()}; }

// Angle in radians between two rotations.
float apart(glm::quat a, glm::quat b) { return glm::angle(glm::normalize(a * glm::conjugate(b))); }

void expectAt(const Object& object, const Pose& pose) {
  EXPECT_LT(glm::distance(object.position(), pose.position), 1e-3f) << object.name();
  EXPECT_LT(apart(object.rotation(), pose.rotation), 1e-3f) << object.name();
}

int playerPosCount(const Object& object) {
  int count = 0;
  for (const auto& component : object.components()) count += component->kind() == "PlayerPos";
  return count;
}

// Counts the colliders that come into its trigger volume.
class EntryCounter final : public Component {
public:
  std::string_view kind() const override { return "EntryCounter"; }
  int entries = 0;

protected:
  void onTriggerEnter(Object&) override { ++entries; }
};

struct PauseTest : test::RaceFixture {
  PauseMenu* pause = nullptr;
  Object* body = nullptr;

  void launch(int character) {
    RaceFixture::launch(character);
    pause = h.scene().findComponent<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    Object* bodies[] = {pause->jim, pause->bob, pause->kim, pause->don, pause->tom};
    body = bodies[std::max(character, 1) - 1];
  }
  Object& world() { return *pause->world; }
  RigidBody& planet() { return *world().get<RigidBody>(); }
};

// A second tap on Pause while paused (the pause button can show round the
// cover on some screens) does nothing: the one continue puts body and planet
// back where the pause found them, and a later pause remembers afresh.
TEST_F(PauseTest, APauseWhilePausedDoesNothingAndEachContinueRestoresItsPause) {
  launch(1);
  until(kGo + 26.0); // the planet is turning well by now
  const Pose body1 = poseOf(*body), world1 = poseOf(world());
  pause->PauseClicked();
  EXPECT_EQ(body->parent(), &world());
  expectAt(*body, body1); // fastened where it stood
  until(now() + 1.5);
  EXPECT_GT(apart(world().rotation(), world1.rotation), 0.1f) << "the planet turns on under the pause";
  EXPECT_GT(glm::distance(body->position(), body1.position), 0.5f) << "and carries the body round";
  pause->PauseClicked();
  EXPECT_EQ(playerPosCount(*body), 1);
  EXPECT_EQ(playerPosCount(world()), 1);
  until(now() + 1.5);

  const float spin = planet().angularSpeed();
  pause->ContinueClicked();
  EXPECT_EQ(body->parent(), pause->characterMain);
  expectAt(*body, body1);
  expectAt(world(), world1);
  EXPECT_FALSE(pause->exitScreen->activeSelf());
  EXPECT_TRUE(pause->covers->activeSelf()) << "continuing hides the screen alone";
  EXPECT_TRUE(body->get<PlayerPos>()->removed()) << "the pause's goes, found until the frame ends";
  h.engine.frame(kFrame);
  EXPECT_EQ(playerPosCount(*body), 0);
  EXPECT_EQ(playerPosCount(world()), 0);
  // The physics took the planet back there, turning as fast as before.
  EXPECT_LT(apart(world().rotation(), world1.rotation), 2.0f * spin * float(kFrame));
  EXPECT_NEAR(planet().angularSpeed(), spin, 0.02f);

  until(now() + 1.0);
  const Pose body2 = poseOf(*body), world2 = poseOf(world());
  pause->PauseClicked();
  until(now() + 1.5);
  pause->ContinueClicked();
  expectAt(*body, body2);
  expectAt(world(), world2);
  h.engine.frame(kFrame);
  EXPECT_EQ(playerPosCount(*body), 0);
  EXPECT_EQ(playerPosCount(world()), 0);
}

// The lap line turns with the planet, and so does the paused body: however
// long the pause, no lap is counted that was not run.
TEST_F(PauseTest, ALongPauseCountsNoLap) {
  launch(2);
  until(kGo + 26.0);
  const int before = laps->lapsDone;
  pause->PauseClicked();
  until(now() + 40.0); // longer than a lap at this speed
  EXPECT_EQ(laps->lapsDone, before);
  pause->ContinueClicked();
  h.engine.frame(kFrame);
  EXPECT_EQ(laps->lapsDone, before);
}

TEST_F(PauseTest, TheScreenComesInStepsAndEachPauseAsksForOneAdvert) {
  launch(3);
  h.adverts.setAnswer("PauseMenu", AdAnswer::Ready);
  EXPECT_TRUE(pause->kimcover->activeSelf()) << "the picked one's picture is on from the start";
  for (Object* other : {pause->jimcover, pause->bobcover, pause->doncover, pause->tomcover})
    EXPECT_FALSE(other->activeSelf()) << other->name();
  until(kGo + 1.0);
  const double scale = h.engine.clock().timeScale(), step = h.engine.clock().fixedDeltaTime();
  pause->PauseClicked();
  const double paused = now();
  EXPECT_EQ(h.adverts.counts("PauseMenu").shown, 1) << "a ready advert shows at once";
  // {seconds after the press, continue shown, exit shown}
  struct Moment {
    double after;
    bool continuing, exiting;
  };
  const Moment moments[] = {{0.0, false, false}, {0.95, false, false}, {1.05, true, false}, {1.95, true, false},
                            {2.05, true, true}};
  for (const Moment& m : moments) {
    until(paused + m.after);
    SCOPED_TRACE(m.after);
    EXPECT_TRUE(pause->exitScreen->activeInScene());
    EXPECT_TRUE(pause->kimcover->activeInScene());
    EXPECT_EQ(pause->continuebutt->activeInScene(), m.continuing);
    EXPECT_EQ(pause->exitbutt->activeInScene(), m.exiting);
    EXPECT_EQ(h.engine.clock().timeScale(), scale);
    EXPECT_EQ(h.engine.clock().fixedDeltaTime(), step);
  }
  pause->ContinueClicked();
  pause->PauseClicked();
  until(now() + 3.0);
  EXPECT_EQ(h.adverts.counts("PauseMenu").shown, 2);
}

// The race runs on: the spin schedule turns the planet, the music plays and
// the body, carried on the planet, meets what the planet carries it into.
TEST_F(PauseTest, TheRaceRunsOnUnderThePause) {
  launch(2);
  until(kGo + 24.0);
  // A trigger volume off the planet, on the body's path as the planet
  // carries it round a third of a radian.
  const glm::vec3 centre = body->position() + glm::vec3(0, 0.95f, 0);
  const float reach = glm::length(centre), angle = 0.35f;
  Object& probe = h.scene().create("probe");
  probe.setPosition({0.0f, reach * std::cos(angle), reach * std::sin(angle)});
  probe.add<Collider>(ColliderSettings{.shape = ColliderShape::Sphere, .radius = 0.6f, .isTrigger = true,
                                       .layer = race_layers::kZone, .reaches = layerBit(race_layers::kBody)});
  auto& counter = probe.add<EntryCounter>();
  AudioSource& music = *h.object("musicDJ").get<AudioSource>();
  const int tunes = music.plays();

  const glm::quat from = world().rotation();
  pause->PauseClicked();
  while (apart(world().rotation(), from) < 2.0f * angle && now() < kGo + 60.0) h.engine.frame(kFrame);
  EXPECT_EQ(counter.entries, 1) << "the body's collider rides with the planet";
  EXPECT_GT(planet().angularSpeed(), 0.1f);
  EXPECT_NE(world().get<ConstantForce>()->settings.torque, glm::vec3(0.0f));
  EXPECT_GT(music.plays(), tunes) << "the music player keeps picking tunes";
  EXPECT_EQ(h.engine.clock().timeScale(), 1.0);
}

TEST_F(PauseTest, NoCharacterOrNoPauseMovesNothing) {
  for (int character : {0, 4}) {
    SCOPED_TRACE(character);
    launch(character);
    until(kGo + 20.0);
    const Pose body0 = poseOf(*body), world0 = poseOf(world());
    Object* runner = body->parent();
    pause->ContinueClicked();
    expectAt(*body, body0);
    expectAt(world(), world0);
    EXPECT_EQ(body->parent(), runner);
    if (character != 0) continue;
    pause->PauseClicked();
    until(now() + 2.5);
    EXPECT_FALSE(pause->exitScreen->activeSelf());
    EXPECT_EQ(body->parent(), runner);
    EXPECT_EQ(playerPosCount(world()), 0);
    EXPECT_EQ(h.adverts.counts("PauseMenu").asked, 0);
  }
}

// The pause screen fits the wide screen and a phone's, its words in their
// boxes and its parts clear of each other.
TEST_F(PauseTest, ThePauseScreenFitsWideAndPhoneScreens) {
  launch(5);
  until(1.0);
  pause->PauseClicked();
  until(now() + 2.1);
  for (glm::ivec2 window : {glm::ivec2{1920, 1080}, glm::ivec2{2400, 1080}, glm::ivec2{1024, 768}}) {
    SCOPED_TRACE(test::describe(window));
    const Layout layout(window);
    const auto spilt = test::unreadableLabels(h.scene(), layout);
    EXPECT_TRUE(spilt.empty()) << "labels a player cannot read:" << test::joined(spilt);
    const auto crowded = test::crowdedWithin(h.scene(), layout, "exitScreen", {"covers", "portrait", "name", "breather", "paused"});
    EXPECT_TRUE(crowded.empty()) << "parts crowd each other:" << test::joined(crowded);
    for (Object* part : {pause->covers, pause->continuebutt, pause->exitbutt})
      EXPECT_TRUE(test::inside(layout.rectOf(*part), layout.screen())) << part->name();
  }
}

} // namespace
} // namespace gg
