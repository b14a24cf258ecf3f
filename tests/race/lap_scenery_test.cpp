// The lap scenery on the real race scene: what each crossing brings out, the
// two colliders switched on early, and the idles the figures pick. Crossings
// are told to the lap line directly, never run round the planet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_table.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "race/enviro_movement.h"
#include "race/lap_management.h"
#include "race/point_scorers.h"
#include "race/point_scorers_global.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"

namespace gg {
namespace {

// What each crossing brings out, crossing 1 first: the race's count starts
// at 0, so the row of count 0 never shows.
const std::vector<std::vector<std::string>> kShownByCrossing = {
    {"ps2", "trooper1", "chicken10", "apple17"},
    {"ps3", "apple3"},
    {"kitty", "grandpa", "apple28", "boss1"},
    {"box1", "chick1", "blackNinja", "apple19", "kid"},
    {"chick2", "whiteNinja", "assassin", "apple26", "medman"},
    {"box2", "troopers", "apple13"},
    {"sheep", "guardBarrel", "grandpaz", "apple35", "mann", "boxFire"},
    {"duck", "medfem", "grandmaz", "apple10", "womanfem", "barrel"},
    {"apple23"},
    {"ps1", "apple31", "bottler"},
    {}, // the race's end brings out nothing
};

void crossLine(test::Harness& h, int times = 1) {
  for (int i = 0; i < times; ++i) {
    h.scene().triggerEnter(h.object("lapLine"), h.object("character"));
    h.scene().triggerExit(h.object("lapLine"), h.object("character"));
  }
}

void launchRace(test::Harness& h) {
  h.run.CharacterType = 1;
  h.launch(scenes::Race);
  h.frames(1);
}

// Every figure of the scenery that is out: its idle and its pace.
std::vector<std::pair<int, float>> picks(test::Harness& h) {
  std::vector<std::pair<int, float>> found;
  std::vector<Object*> open = h.object("lapScenery").children();
  while (!open.empty()) {
    Object* o = open.back();
    open.pop_back();
    if (!o->activeInScene()) continue;
    if (const Animator* anim = o->get<Animator>()) found.emplace_back(anim->getInteger("Idle"), anim->speed());
    open.insert(open.end(), o->children().begin(), o->children().end());
  }
  return found;
}

struct LapSceneryTest : ::testing::Test {
  test::Harness h{gameScenes()};
  EnviroMovement* enviro = nullptr;
  LapManagement* laps = nullptr;

  void SetUp() override {
    resetRun(h.run);
    launchRace(h);
    enviro = h.scene().findComponent<EnviroMovement>();
    laps = h.scene().findComponent<LapManagement>();
    ASSERT_NE(enviro, nullptr);
    ASSERT_NE(laps, nullptr);
    ASSERT_EQ(laps->enviroMovement, enviro);
  }

  void cross(int times = 1) { crossLine(h, times); }
  const std::vector<Object*>& scenery() { return h.object("lapScenery").children(); }
  std::set<std::string> shown() {
    std::set<std::string> names;
    for (const Object* piece : scenery())
      if (piece->activeSelf()) names.insert(piece->name());
    return names;
  }
  Collider& collider(Object* piece) {
    Collider* sphere = piece->get<Collider>();
    EXPECT_NE(sphere, nullptr) << piece->name();
    return *sphere;
  }
};

TEST_F(LapSceneryTest, EachCrossingBringsOutItsRowAndKeepsTheEarlierOnes) {
  ASSERT_EQ(scenery().size(), 53u);
  EXPECT_TRUE(shown().empty()) << "all the scenery starts hidden";
  std::set<std::string> expected;
  for (size_t n = 0; n < kShownByCrossing.size(); ++n) {
    SCOPED_TRACE("crossing " + std::to_string(n + 1));
    cross();
    expected.insert(kShownByCrossing[n].begin(), kShownByCrossing[n].end());
    EXPECT_EQ(shown(), expected);
    // Bringing the same lap out again changes nothing.
    enviro->LapAppearances();
    EXPECT_EQ(shown(), expected);
  }
  EXPECT_EQ(laps->lapsDone, 11);
}

TEST_F(LapSceneryTest, TheGateAndTheGuardBarrelGetTheirCollidersEarly) {
  EXPECT_FALSE(collider(enviro->gate2).enabled());
  EXPECT_FALSE(collider(enviro->guardBarrel).enabled());
  cross();
  EXPECT_TRUE(collider(enviro->gate2).enabled());
  EXPECT_FALSE(collider(enviro->guardBarrel).enabled());
  cross();
  EXPECT_TRUE(collider(enviro->guardBarrel).enabled());
  EXPECT_FALSE(enviro->guardBarrel->activeSelf()) << "the barrel itself only comes out on lap 7";
  cross(5);
  EXPECT_TRUE(enviro->guardBarrel->activeSelf());
  EXPECT_TRUE(collider(enviro->guardBarrel).live());
  EXPECT_FALSE(enviro->gate2->activeSelf()) << "gate2 is on no lap's row";
}

// The barrel's collider is solid and live from lap 7: set down on the lap
// line or in a scoring zone it must neither count a lap nor visit the zone.
TEST_F(LapSceneryTest, TheGuardBarrelMeetsNeitherTheLapLineNorTheZones) {
  cross(7);
  PointScorers& zone = *h.scene().findComponent<PointScorersGlobal>()->allPointers[0]->get<PointScorers>();
  for (Object* spot : {&h.object("lapLine"), &zone.object()}) {
    SCOPED_TRACE(spot->name());
    enviro->guardBarrel->setPosition(spot->position());
    h.frames(3);
    EXPECT_EQ(laps->lapsDone, 7);
    EXPECT_FALSE(zone.enter);
  }
}

TEST_F(LapSceneryTest, FiguresPickIdleOneOrTwoAndAPaceFromHalfToOneAndAHalf) {
  cross(10);
  h.frames(1);
  const auto found = picks(h);
  ASSERT_GE(found.size(), 20u);
  std::set<int> idles;
  std::set<float> speeds;
  for (const auto& [idle, speed] : found) {
    EXPECT_TRUE(idle == 1 || idle == 2) << idle;
    EXPECT_GE(speed, 0.5f);
    EXPECT_LE(speed, 1.5f);
    idles.insert(idle);
    speeds.insert(speed);
  }
  EXPECT_EQ(idles.size(), 2u) << "both idles show among the crowd";
  EXPECT_GT(speeds.size(), found.size() / 2) << "the paces differ";
}

// The picks come from the engine's shared generator, so a race replays the
// same from the same seed.
TEST_F(LapSceneryTest, ThePicksReplayFromTheSameSeed) {
  cross(10);
  h.frames(1);
  test::Harness again{gameScenes()};
  launchRace(again);
  crossLine(again, 10);
  again.frames(1);
  EXPECT_EQ(picks(h), picks(again));
}

} // namespace
} // namespace gg
