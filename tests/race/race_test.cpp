// The race scene's logic: the fart button's pacing, the fart bank's order,
// the scoring zones and the spin schedule, on the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_table.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/constant_force.h"
#include "platform/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "race/character_choice.h"
#include "race/lap_management.h"
#include "race/planet.h"
#include "race/point_scorers.h"
#include "race/point_scorers_global.h"
#include "shell/global_score.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tests/harness.h"
#include "tests/race/race_fixture.h"

namespace gg {
namespace {

using test::kFrame;

struct RaceTest : test::RaceFixture {
  CharacterChoice* choice = nullptr;

  void launch(int character) {
    RaceFixture::launch(character);
    choice = engine.scene().findComponent<CharacterChoice>();
    ASSERT_NE(choice, nullptr);
  }
  Button& fartButton() { return *choice->characterAction->get<Button>(); }
  float charger() { return choice->fartCharger->get<Slider>()->value(); }
  // Presses the fart button; true when the press fired a fart.
  bool press() { return fartButton().press(); }
  // Waits for the button to work again, then presses it.
  void fart() {
    while (!fartButton().pressable()) engine.frame(kFrame);
    ASSERT_TRUE(press());
  }
  int plays(Object* sound) { return sound->get<AudioSource>()->plays(); }
  PointScorers& zone(size_t i) {
    return *engine.scene().findComponent<PointScorersGlobal>()->allPointers[i]->get<PointScorers>();
  }
};

TEST_F(RaceTest, ChargerRefillsOverTheRechargeAndTheButtonWaitsForIt) {
  launch(1);
  until(kGo + 0.05);
  EXPECT_TRUE(fartButton().pressable());
  ASSERT_TRUE(press());
  const double pressed = engine.clock().time();
  // The refill's first step runs inside the press.
  EXPECT_FLOAT_EQ(charger(), 5.0f);
  EXPECT_FALSE(fartButton().interactable());
  EXPECT_TRUE(choice->isFarting);
  EXPECT_TRUE(object("jimFart").activeInScene());
  EXPECT_FALSE(object("jimEffects").activeInScene());
  EXPECT_TRUE(choice->cameraShaker->activeInScene());

  // {seconds after the press, charger, button interactable, cloud shown}
  struct Moment {
    double after;
    float charger;
    bool interactable;
    bool cloud;
  };
  const Moment moments[] = {
      {0.05, 5.0f, false, true},    {1.05, 55.0f, false, true}, {1.75, 90.0f, false, true},
      {1.85, 95.0f, false, true},   {1.95, 100.0f, false, false}, {2.1, 100.0f, false, false},
      {2.2, 100.0f, true, false},
  };
  for (const Moment& m : moments) {
    until(pressed + m.after);
    SCOPED_TRACE(m.after);
    EXPECT_FLOAT_EQ(charger(), m.charger);
    EXPECT_EQ(fartButton().interactable(), m.interactable);
    EXPECT_EQ(object("jimFart").activeInScene(), m.cloud);
    EXPECT_EQ(object("jimEffects").activeInScene(), !m.cloud);
  }
  // The shake and the farting flag end 3 s after the press.
  until(pressed + 2.95);
  EXPECT_TRUE(choice->isFarting);
  until(pressed + 3.05);
  EXPECT_FALSE(choice->isFarting);
  EXPECT_FALSE(choice->cameraShaker->activeInScene());
}

TEST_F(RaceTest, PressingEveryFrameFartsOncePerRecharge) {
  launch(2);
  until(kGo + 0.05);
  const auto sounded = [&] {
    int total = 0;
    for (Object* sound : choice->fartSoundersBob) total += plays(sound);
    return total;
  };
  std::vector<double> farts;
  while (engine.clock().time() < kGo + 30.0) {
    // The button, and the handler reached past the button: the tap lock
    // holds either way.
    const int before = sounded();
    press();
    choice->CharacterClicked();
    choice->CheckCharger();
    if (sounded() > before) farts.push_back(engine.clock().time());
    EXPECT_LE(sounded(), before + 1);
    engine.frame(kFrame);
  }
  ASSERT_GE(farts.size(), 2u);
  for (size_t i = 1; i < farts.size(); ++i) EXPECT_GE(farts[i] - farts[i - 1], CharacterChoice::kRecharge - 1e-9);
  EXPECT_EQ(farts.size(), 14u); // 30 s at one per 2.15 s, on 60 Hz frames
}

TEST_F(RaceTest, TheBankPlaysTwentyDistinctSoundsThenRewinds) {
  launch(4);
  std::vector<std::string> switches;
  for (Object* sound : choice->fartSoundersDon) sound->add<test::SwitchRecorder>(switches);
  until(kGo + 0.05);
  std::set<Object*> heard;
  for (int n = 1; n <= 20; ++n) {
    fart();
    Object* expected = choice->fartSoundersDon[size_t(n - 1)];
    EXPECT_EQ(plays(expected), 1) << "fart " << n;
    heard.insert(expected);
    EXPECT_TRUE(choice->farter[size_t(n - 1)]);
  }
  EXPECT_EQ(heard.size(), 20u);
  switches.clear();
  fart(); // the twenty-first
  std::vector<std::string> rewind;
  for (int position = 19; position >= 0; --position)
    rewind.push_back("-" + choice->fartSoundersDon[size_t(position)]->name());
  rewind.push_back("+" + choice->fartSoundersDon[0]->name());
  EXPECT_EQ(switches, rewind);
  EXPECT_EQ(plays(choice->fartSoundersDon[0]), 2);
  EXPECT_EQ(std::count(choice->farter.begin(), choice->farter.end(), true), 1);
  fart(); // the twenty-second sounds position 1 again
  EXPECT_EQ(plays(choice->fartSoundersDon[1]), 2);
}

TEST_F(RaceTest, OnlyThePickedBankIsShuffled) {
  launch(3);
  const auto inOrder = [](const std::vector<Object*>& bank) {
    for (size_t i = 0; i < bank.size(); ++i)
      if (!bank[i]->name().ends_with("[" + std::to_string(i) + "]")) return false;
    return true;
  };
  EXPECT_FALSE(inOrder(choice->fartSoundersKim));
  EXPECT_EQ(std::set<Object*>(choice->fartSoundersKim.begin(), choice->fartSoundersKim.end()).size(), 20u);
  for (const auto* bank : {&choice->fartSoundersJim, &choice->fartSoundersBob, &choice->fartSoundersDon,
                           &choice->fartSoundersTom})
    EXPECT_TRUE(inOrder(*bank));
}

TEST_F(RaceTest, TheBankStepsAndShufflesAnswerToTheirNames) {
  launch(3);
  const char* names[] = {"Jim", "Bob", "Kim", "Don", "Tom"};
  for (const char* name : names) {
    EXPECT_TRUE(choice->hasHandler(std::string("ShuffleFarters") + name)) << name;
    for (int k = 1; k <= 20; ++k)
      EXPECT_TRUE(choice->hasHandler("PlayFarter" + std::to_string(k) + name)) << k << name;
  }
  EXPECT_FALSE(choice->hasHandler("PlayFarter21Kim"));
  EXPECT_FALSE(choice->hasHandler("PlayFarter0Jim"));
  // A bank step sounds its own position of its own character's bank.
  ASSERT_TRUE(choice->invoke("PlayFarter7Kim"));
  EXPECT_EQ(plays(choice->fartSoundersKim[6]), 1);
  EXPECT_TRUE(choice->farter[6]);
  EXPECT_FALSE(choice->farter[0]);
  // A shuffle by name reorders that bank only.
  const std::vector<Object*> tom = choice->fartSoundersTom;
  ASSERT_TRUE(choice->invoke("ShuffleFartersTom"));
  EXPECT_NE(choice->fartSoundersTom, tom);
  EXPECT_EQ(std::set<Object*>(choice->fartSoundersTom.begin(), choice->fartSoundersTom.end()),
            std::set<Object*>(tom.begin(), tom.end()));
}

TEST_F(RaceTest, AFartInTwoZonesScoresBothAndSavesAfterEach) {
  launch(1);
  until(kGo + 0.05);
  Object& body = *choice->jimBody;
  PointScorers& first = zone(3);
  PointScorers& second = zone(4);
  engine.scene().triggerEnter(first.object(), body);
  engine.scene().triggerEnter(second.object(), body);
  store.writes.clear();
  fart();
  EXPECT_EQ(h.run.TotalScore, 20);
  const std::vector<std::pair<std::string, int32_t>> saved = {{"SavedScore", 10}, {"SavedScore", 20}};
  EXPECT_EQ(store.writes, saved);
  for (PointScorers* scorer : {&first, &second}) {
    Object& prop = *scorer->thisObject;
    ASSERT_NE(prop.get<RigidBody>(), nullptr);
    ASSERT_NE(prop.get<ConstantForce>(), nullptr);
    EXPECT_EQ(prop.get<ConstantForce>()->settings.force, glm::vec3(0.0f, 14.0f, -5.0f));
    EXPECT_TRUE(scorer->boomEffect->activeInScene());
  }
  const double fired = engine.clock().time();
  until(fired + 2.05);
  EXPECT_TRUE(first.thisObject->get<RigidBody>()->settings.useGravity);
  until(fired + 4.05);
  EXPECT_TRUE(first.finished);
  EXPECT_FALSE(first.thisObject->activeInScene());
  EXPECT_FALSE(first.boomEffect->activeInScene());

  // The next fart puts the finished zones away and scores nothing.
  store.writes.clear();
  fart();
  EXPECT_EQ(h.run.TotalScore, 20);
  EXPECT_TRUE(store.writes.empty());
  EXPECT_FALSE(first.object().activeSelf());
  EXPECT_FALSE(second.object().activeSelf());
  EXPECT_TRUE(zone(5).object().activeSelf());
}

TEST_F(RaceTest, AFartOutsideTheZonesOrAfterLeavingOneScoresNothing) {
  launch(5);
  until(kGo + 0.05);
  PointScorers& left = zone(0);
  engine.scene().triggerEnter(left.object(), *choice->tomBody);
  engine.scene().triggerExit(left.object(), *choice->tomBody);
  store.writes.clear();
  fart();
  EXPECT_EQ(h.run.TotalScore, 0);
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(left.thisObject->get<RigidBody>(), nullptr);
}

TEST_F(RaceTest, APropKeepsTheBodyAndForceItCameWith) {
  launch(1);
  until(kGo + 0.05);
  PointScorers& scorer = zone(7);
  Object& prop = *scorer.thisObject;
  RigidBody& body = prop.add<RigidBody>(RigidBodySettings{.mass = 3.0f, .useGravity = false});
  ConstantForce& push = prop.add<ConstantForce>();
  push.setEnabled(false);
  engine.scene().triggerEnter(scorer.object(), *choice->jimBody);
  fart();
  EXPECT_EQ(prop.get<RigidBody>(), &body);
  EXPECT_EQ(prop.get<ConstantForce>(), &push);
  EXPECT_EQ(body.settings.mass, 3.0f);
  EXPECT_TRUE(push.enabled());
  int bodies = 0;
  for (const auto& component : prop.components()) bodies += component->kind() == "RigidBody";
  EXPECT_EQ(bodies, 1);
}

TEST_F(RaceTest, TheRunnerIdlesUntilGoThenWalksThenRuns) {
  launch(3);
  const Animator& animator = *choice->kimBody->get<Animator>();
  // {seconds after the scene began, Idle, Walk, Run, the state playing}
  struct Moment {
    double at;
    bool idle, walk, run;
    const char* state;
  };
  const Moment moments[] = {
      {0.5, true, false, false, "Idle1"}, {12.4, true, false, false, "Idle1"}, {12.6, true, true, false, "Walk"},
      {36.4, true, true, false, "Walk"},  {36.6, true, true, true, "Run"},     {200.0, true, true, true, "Run"},
  };
  for (const Moment& m : moments) {
    until(m.at);
    SCOPED_TRACE(m.at);
    EXPECT_EQ(animator.getBool("Idle"), m.idle);
    EXPECT_EQ(animator.getBool("Walk"), m.walk);
    EXPECT_EQ(animator.getBool("Run"), m.run);
    EXPECT_EQ(animator.state(), m.state);
  }
}

// The zones stand along the runner's path so that a fart at a random moment
// of the race scores about one time in three.
TEST_F(RaceTest, AFartAtARandomMomentScoresAboutOneTimeInThree) {
  launch(2);
  const auto& zones = engine.scene().findComponent<PointScorersGlobal>()->allPointers;
  ASSERT_GE(zones.size(), 40u);
  until(kGo);
  int frames = 0, inZone = 0, inTwo = 0;
  while (engine.clock().time() < kGo + 330.0) {
    engine.frame(kFrame);
    int entered = 0;
    for (Object* zone : zones) entered += zone->get<PointScorers>()->enter;
    ++frames;
    inZone += entered > 0;
    inTwo += entered > 1;
  }
  const double chance = double(inZone) / frames;
  std::printf("in a zone %.3f of the time, in two %.3f\n", chance, double(inTwo) / frames);
  EXPECT_NEAR(chance, 1.0 / 3.0, 0.05);
}

// One race along the spin schedule (a table of moments, checked as the race
// passes them), and what the schedule makes of the planet's mass and drag:
// eleven laps in five to seven minutes from GO, none shorter than 15 s, the
// planet's turn following the torque and never running backwards.
TEST_F(RaceTest, TheSpinFollowsItsScheduleForElevenLapsInFiveToSevenMinutes) {
  launch(1);
  const ConstantForce& spin = *choice->world->get<ConstantForce>();
  const RigidBody& planet = *choice->world->get<RigidBody>();
  // Every frame of the race until the eleventh crossing: when the line came
  // round, and how fast the planet turned either way.
  std::vector<double> crossings;
  float fastest = 0.0f, slowestBack = 0.0f;
  const auto raceUntil = [&](double seconds) {
    while (now() < seconds - 1e-9) {
      const int before = laps->lapsDone;
      engine.frame(kFrame);
      if (crossings.size() == 11) continue;
      if (laps->lapsDone > before) crossings.push_back(now());
      fastest = std::max(fastest, planet.angularVelocity().x);
      slowestBack = std::min(slowestBack, planet.angularVelocity().x);
    }
  };
  // {seconds after the scene began, torque about x, slow motion allowed}
  struct Step {
    double at;
    float torque;
    bool canSlowDown;
  };
  const Step steps[] = {
      {12.4, 0.0f, false},  {12.6, 0.5f, false},  {36.4, 0.5f, false},  {36.6, 0.2f, false},
      {41.6, 0.1f, false},  {66.4, 0.1f, false},  {66.6, 0.2f, true},   {91.6, 0.3f, true},
      {96.6, 0.4f, true},   {101.6, 0.5f, true},  {111.6, -0.3f, true}, {121.6, 0.1f, true},
      {156.6, -0.1f, true}, {206.6, -0.3f, true}, {331.6, -0.1f, true}, {376.6, -0.1f, true},
      {391.6, 0.1f, true},  {401.6, 0.1f, true},  {450.0, 0.1f, true},
  };
  float speedBefore = 0.0f;
  for (const Step& step : steps) {
    raceUntil(step.at);
    SCOPED_TRACE(step.at);
    EXPECT_EQ(spin.settings.torque, glm::vec3(step.torque, 0.0f, 0.0f));
    EXPECT_EQ(choice->canSlowDown, step.canSlowDown);
    // The planet turns the way the torque drives it, about x alone.
    const glm::vec3 turn = planet.angularVelocity();
    EXPECT_NEAR(turn.y, 0.0f, 1e-4f);
    EXPECT_NEAR(turn.z, 0.0f, 1e-4f);
    if (step.at == 36.4) {
      EXPECT_GT(turn.x, 0.3f) << "spun up by GO's 0.5";
    }
    if (step.at == 111.6) speedBefore = turn.x;
    if (step.at == 121.6) {
      EXPECT_LT(turn.x, speedBefore - 0.05f) << "braked by -0.3";
    }
  }
  EXPECT_TRUE(choice->run);
  // Long after the last step it turns at the speed its drag allows: the
  // torque over inertia (a solid sphere's) times angular drag.
  const PlanetSettings settings;
  const float inertia = 0.4f * settings.mass * settings.radius * settings.radius;
  EXPECT_NEAR(planet.angularVelocity().x, 0.1f / (inertia * settings.angularDrag), 0.015f)
      << "the turn the drag allows";

  // A slow race may still be short of its eleventh lap: give it the time a
  // race may take before counting.
  while (crossings.size() < 11 && now() < kGo + 480.0) raceUntil(now() + kFrame);
  ASSERT_EQ(crossings.size(), 11u) << "laps in eight minutes from GO";
  std::string times;
  double previous = kGo, shortest = 1e9;
  for (double at : crossings) {
    shortest = std::min(shortest, at - previous);
    times += std::to_string(int((at - previous) * 10 + 0.5) / 10.0).substr(0, 4) + " ";
    previous = at;
  }
  RecordProperty("lapSeconds", times);
  RecordProperty("raceSeconds", std::to_string(crossings.back() - kGo));
  std::printf("laps (s): %s| race %.1f s from GO | fastest turn %.3f rad/s\n", times.c_str(), crossings.back() - kGo, fastest);
  EXPECT_GE(crossings.back() - kGo, 300.0) << "the race from GO";
  EXPECT_LE(crossings.back() - kGo, 420.0) << "the race from GO";
  EXPECT_GE(shortest, 15.0) << "the shortest lap";
  EXPECT_GE(slowestBack, 0.0f) << "the planet ran backwards";
}

} // namespace
} // namespace gg
