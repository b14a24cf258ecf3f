// The script driver's own behaviour, and every script under tests/scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/backends.h"
#include "platform/collider.h"
#include "platform/component.h"
#include "platform/constant_force.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "tests/render/png_reader.h"
#include "tests/store/scratch_folder.h"
#include "tools/script/runner.h"

namespace gg {
namespace {

// Feeds short scripts, written as strings, to the script driver and checks what comes back: the
// exit code, the refusal and the printed output. An exit code of 0 means no expectation failed, 1
// that one did, and 2 that the script was refused while it was read. This helper runs a script on
// the usual backends; tests that need a scene of their own replace scene 0 in a set of backends
// and call script::run themselves. The last part makes a separate test case of each .gg file in
// the scripts folder.
script::Result run(const std::string& text, script::Settings settings = {}) {
  return script::run(text, settings, scriptBackends());
}

TEST(ScriptRunner, AFailedExpectationFailsTheRunAndNamesItsLine) {
  const auto result = run("launch\n\nexpect scene 0\nexpect active fartLogo true\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, "FAIL line 4: expect active fartLogo true -- got false\n1 passed, 1 failed\n");
}

TEST(ScriptRunner, AMalformedLineStopsTheRunBeforeAnythingRuns) {
  const struct {
    // A std::string and not a char pointer, because one script holds a zero byte. That row gives
    // its length, 21, since a plain literal would be cut off at the zero after "store ".
    std::string script;
    // Compared with the refusal, not with the printed output, which has to stay empty.
    const char* output;
  } cases[] = {
      {"launch\nadvance soon\n", "line 2: argument 1 of 'advance' must be a number from 0 to 86400"},
      {"launch\nfly away\n", "line 2: unknown command 'fly'"},
      {"expect text title \"open\n", "line 1: a quote is not closed"},
      {"launch\nseed 4\n", "line 2: seed goes before launch"},
      {"expect active fartLogo\n", "line 1: 'expect active' takes 2 argument(s)"},
      {"ad video maybe\n", "line 1: argument 2 of 'ad' must be ready, not-ready, no-content or not-showable"},
      // A key holds no control byte: a zero byte once reached a setting.
      {std::string("store \0musicVolume 3\n", 21), "line 1: argument 1 of 'store' must be a key without control bytes"},
  };
  for (const auto& c : cases) {
    const auto result = run(c.script);
    EXPECT_EQ(result.exitCode, 2) << c.script;
    EXPECT_EQ(result.refusal, c.output) << c.script;
    // Not even the line of passed and failed counts is printed for a refused script.
    EXPECT_EQ(result.output, "") << c.script;
  }
}

// Every number is checked when the script is read: one that would run
// forever, wrap around or freeze the timeline refuses the script, as does a
// screenshot name that leaves the screenshots folder.
TEST(ScriptRunner, BadValuesAreRefusedWhenTheScriptIsRead) {
  // These phrases are the ends of the refusals, after "must be". Changing a range in the driver
  // means changing its phrase here and checking that the rows still lie outside it.
  const std::string scene = "a whole number from 0 to 5";
  const std::string stored = "a whole number from -2147483648 to 2147483647";
  const std::string advance = "a number from 0 to 86400";
  // The limit on frames is 60 times the limit on advance: 86400 * 60 = 5184000.
  const std::string frames = "a whole number from 0 to 5184000";
  // The lower end keeps the number of frames within reach: one second cut into frames of 1e-300 s
  // would take 1e300 of them.
  const std::string frameTime = "a number from 0.001 to 0.25";
  const std::string plainName = "a plain file name (no folder, not . or ..)";
  // The rows aim at different ways past a range check. 2147483648 is one more than a signed 32-bit
  // integer holds, and 99999999999 cut down to 32 bits would become 1215752191, which looks like a
  // good stored value. A nan compares false with both ends, so a check that only asks whether a
  // number lies outside the range would let it in.
  const struct {
    std::string script;
    std::string refusal;
  } cases[] = {
      {"launch 99999999999", "line 1: argument 1 of 'launch' must be " + scene},
      {"launch 2147483648", "line 1: argument 1 of 'launch' must be " + scene},
      {"launch -99999999999", "line 1: argument 1 of 'launch' must be " + scene},
      {"launch 6", "line 1: argument 1 of 'launch' must be " + scene},
      {"launch\nadvance inf", "line 2: argument 1 of 'advance' must be " + advance},
      {"launch\nadvance 1e308", "line 2: argument 1 of 'advance' must be " + advance},
      {"launch\nadvance -1", "line 2: argument 1 of 'advance' must be " + advance},
      {"launch\nadvance nan", "line 2: argument 1 of 'advance' must be " + advance},
      {"launch\nframes 9223372036854775807", "line 2: argument 1 of 'frames' must be " + frames},
      {"launch\nframes 99999999999", "line 2: argument 1 of 'frames' must be " + frames},
      {"launch\nframes -1", "line 2: argument 1 of 'frames' must be " + frames},
      {"frame-time 1e-300\nlaunch\nadvance 1", "line 1: argument 1 of 'frame-time' must be " + frameTime},
      {"frame-time nan", "line 1: argument 1 of 'frame-time' must be " + frameTime},
      {"frame-time inf", "line 1: argument 1 of 'frame-time' must be " + frameTime},
      {"frame-time 0", "line 1: argument 1 of 'frame-time' must be " + frameTime},
      {"store k 99999999999", "line 1: argument 2 of 'store' must be " + stored},
      {"launch\nset-static TotalScore 99999999999", "line 2: argument 2 of 'set-static' must be " + stored},
      {"launch\nexpect static TotalScore 2147483648", "line 2: argument 2 of 'expect static' must be " + stored},
      {"seed -1", "line 1: argument 1 of 'seed' must be a whole number from 0 to 9223372036854775807"},
      {"launch\npointer 1e308 0", "line 2: argument 1 of 'pointer' must be a number from -1000000 to 1000000"},
      {"screen 0 1080", "line 1: argument 1 of 'screen' must be a whole number from 1 to 16384"},
      {"screen 2400 16385", "line 1: argument 2 of 'screen' must be a whole number from 1 to 16384"},
      {"launch\nexpect slider s inf", "line 2: argument 2 of 'expect slider' must be a finite number"},
      {"launch\nscreenshot ../x", "line 2: argument 1 of 'screenshot' must be " + plainName},
      {"launch\nscreenshot shots/x", "line 2: argument 1 of 'screenshot' must be " + plainName},
      {"launch\nscreenshot ..", "line 2: argument 1 of 'screenshot' must be " + plainName},
      {"launch\nscreenshot \"\"", "line 2: argument 1 of 'screenshot' must be " + plainName},
  };
  for (const auto& c : cases) {
    // The rows leave out the last line break, so it is added here.
    const auto result = run(c.script + "\n");
    EXPECT_EQ(result.exitCode, 2) << c.script;
    EXPECT_EQ(result.refusal, c.refusal) << c.script;
  }
}

// The counterpart of the refusals above: values exactly on a limit have to get through. The stored
// minimum and the static maximum are also read back, so they must survive unchanged and not merely
// be accepted. The script sets frame-time again after launch, which seed does not allow.
TEST(ScriptRunner, TheEndsOfEachRangeAreAccepted) {
  const auto result = run("seed 9223372036854775807\nstore k -2147483648\nframe-time 0.001\nlaunch 5\n"
                          "advance 0.01\nframe-time 0.25\nadvance 0\nframes 0\nframes 4\n"
                          "set-static TotalScore 2147483647\nexpect static TotalScore 2147483647\n"
                          "expect store k -2147483648\nexpect scene 5\n");
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

// An ignored press is no failure: the exit code stays 0 and the counts include only the
// expectation. It does leave a line that gives the reason, and the echoed command comes without
// the script's own comment after the # sign.
TEST(ScriptRunner, PressingAHiddenOrMissingButtonIsIgnored) {
  const auto result = run("launch\npress playGame # hidden until 4 s\nframes 1\nexpect scene 0\npress nowhere\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            "ignored line 2: press playGame -- not active\n"
            "ignored line 5: press nowhere -- no such object\n"
            "1 passed, 0 failed\n");
}

// The first launch fills TotalHighScore with 300 from the stored SavedHighScore. The 0 after the
// second launch is therefore a value that was cleared, not one that had never been set. SavedScore
// is written while the game runs and has to outlive the restart as well.
TEST(ScriptRunner, ARestartKeepsTheStoreAndClearsTheStatics) {
  const auto result = run(
      "store SavedHighScore 300\n"
      "launch 2\n"
      "expect static TotalHighScore 300\n"
      "set-static CharacterType 4\n"
      "store SavedScore 40\n"
      "launch 0\n"
      "expect static CharacterType 0\n"
      "expect static TotalHighScore 0\n"
      "expect store SavedScore 40\n"
      "expect store SavedHighScore 300\n");
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(ScriptRunner, TheSameScriptGivesTheSameOutputEveryRun) {
  // The prank timer's opening plays a randomly drawn fart: the listing shows
  // which one, so the seed decides the output and nothing else does.
  const auto script = [](int seed) {
    return "seed " + std::to_string(seed) + "\nlaunch 3\nadvance 13\nlist\ndump fartSounds[0]\n";
  };
  const auto first = run(script(3));
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output, run(script(3)).output);
  // Two equal runs prove little if the output never depends on the seed. Seeds 4 to 9 are tried
  // until one gives a different output; a single other seed would not do, as it may happen to draw
  // the same sound.
  bool seedMatters = false;
  for (int seed = 4; seed < 10 && !seedMatters; ++seed) seedMatters = run(script(seed)).output != first.output;
  EXPECT_TRUE(seedMatters) << "the script draws nothing at random, so it shows nothing about determinism";
}

// The two calls play different entries: fartsAll[0] stays at 1 while the sum over [*] is 2. The
// untouched entry 7 shows that a single index does not report the sum.
TEST(ScriptRunner, PlaysOfAWholeListAddUpItsEntries) {
  // The soundboard's first page: each button plays its own entry of fartsAll.
  const auto result = run(
      "launch 5\n"
      "call FartButtonOperator PlayP1A1\n"
      "call FartButtonOperator PlayP1A2\n"
      "expect plays fartsAll[0] 1\n"
      "expect plays fartsAll[*] 2\n"
      "expect plays fartsAll[7] 0\n");
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Writes to the game log what reaches it, so a script can see the driver's
// trigger and pointer commands arrive.
struct Witness : Behaviour<Witness> {
  static constexpr std::string_view Kind = "Witness";
  void onTriggerEnter(Object& other) override { log().line("enter " + other.name()); }
  void onTriggerExit(Object& other) override { log().line("exit " + other.name()); }
  void update() override {
    if (!input().pointerPressed()) return;
    const glm::vec2 at = input().pointerPosition();
    // The casts to int make the line read "pointer 960 540"; std::to_string on the floats would
    // write 960.000000 and the script's expectation would not match.
    log().line("pointer " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
  }
};

// Neither object has a collider or a body here, so the enter and exit lines can only come from the
// trigger commands. Those reach the component at once, while a pointer command is seen by update()
// in the next frame, hence the no-log check before frames 1.
TEST(ScriptRunner, TriggerAndPointerCommandsReachTheScene) {
  auto backends = scriptBackends();
  backends.scenes[0] = [](Scene& scene) {
    scene.create("zone").add<Witness>();
    scene.create("runner");
  };
  const auto result = script::run(
      "launch\n"
      "trigger-enter zone runner\n"
      "expect log \"enter runner\"\n"
      "expect no-log \"exit runner\"\n"
      "trigger-exit zone runner\n"
      "expect log \"exit runner\"\n"
      "pointer 960 540\n"
      "expect no-log \"pointer 960 540\"\n"
      "frames 1\n"
      "expect log \"pointer 960 540\"\n",
      {}, backends);
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

// A planet spun by a constant torque carries a zone round past a runner;
// a prop waits to be blown off.
void spinningPlanet(Scene& scene) {
  Object& planet = scene.create("planet");
  // With mass 0.4 and radius 2 a solid ball has the inertia 2/5 * 0.4 * 2 * 2 = 0.64, the figure
  // the expected speed below is worked out from.
  planet.add<Collider>(ColliderSettings{.radius = 2.0f, .reaches = 0});
  planet.add<RigidBody>(RigidBodySettings{.mass = 0.4f, .angularDrag = 0.5f, .useGravity = false});
  planet.add<ConstantForce>(ConstantForceSettings{.torque = {0.5f, 0.0f, 0.0f}});
  Object& zone = scene.create("zone", &planet);
  // As a child of the planet the zone is carried round the x axis. It starts at y -2, far from the
  // runner at y 2.5, and half a turn brings it to y 2. The centres are then 0.5 apart, less than
  // the two radii 0.5 + 0.3, so they overlap.
  zone.setLocalPosition({0.0f, -2.0f, 0.0f});
  // The mask 0b10 has bit 1 set, which is the runner's layer; a change to either number has to be
  // matched in the other.
  zone.add<Collider>(ColliderSettings{.radius = 0.5f, .isTrigger = true, .reaches = 0b10});
  zone.add<Witness>();
  Object& runner = scene.create("runner");
  runner.setPosition({0.0f, 2.5f, 0.0f});
  runner.add<Collider>(ColliderSettings{.shape = ColliderShape::Capsule, .radius = 0.3f, .layer = 1});
  Object& prop = scene.create("prop");
  prop.add<RigidBody>(RigidBodySettings{.useGravity = false});
  prop.add<ConstantForce>(ConstantForceSettings{.force = {0.0f, 14.0f, -5.0f}});
}

TEST(ScriptRunner, PhysicsCommandsSeeForcesBodiesAndTriggerVolumes) {
  auto backends = scriptBackends();
  backends.scenes[0] = spinningPlanet;
  // Torque 0.5 on a ball of mass 0.4 and radius 2 (inertia 0.64) against
  // angular drag 0.5 settles at 1.5625 rad/s: a turn in about 4 s.
  const std::string script =
      "launch\n"
      "expect torque planet 0.5 0 0\n"
      "expect force prop 0 14 -5\n"
      "expect gravity prop false\n"
      "expect trigger zone true\n"
      "expect trigger runner false\n"
      "advance 30\n"
      "expect angular-speed planet 1.5625 0.02\n"
      "expect log \"enter runner\"\n"
      "expect log \"exit runner\"\n"
      "expect torque planet 0.4 0 0\n"
      "expect angular-speed planet 3 0.1\n"
      "dump planet\n"
      "dump prop\n";
  // 30 s cover nearly seven turns, counting the slow start, so the zone has both entered and left
  // the runner by then. The speed has long settled too.
  const auto result = script::run(script, {}, backends);
  EXPECT_EQ(result.passed, 8) << result.output;
  // The last two expectations are wrong on purpose: they make the driver print the values it
  // measured, which the next checks look for. They also show that a run goes on after a failed
  // expectation.
  EXPECT_EQ(result.failed, 2) << result.output;
  EXPECT_NE(result.output.find("got (0.5,0,0)"), std::string::npos) << result.output;
  // The measured speed lies a little above the calculated 1.5625, but within the 0.02 the script
  // allows.
  EXPECT_NE(result.output.find("got 1.57"), std::string::npos) << result.output;
  EXPECT_EQ(result.output, script::run(script, {}, backends).output) << "the same run, byte for byte";
}

// The window's shape: pictures are drawn at it, and `pointer` taps its
// pixels, which land on the button the layout puts there.
TEST(ScriptRunner, TheScreenShapesThePicturesAndThePointersTaps) {
  const test::ScratchFolder folder("gg-screen");
  // The tap works its button at once, with no frame between pointer and expect. The second screen
  // command changes the shape while the game is running, and the next screenshot must already have
  // it.
  const auto result = run("screen 1024 768\nlaunch 5\nframes 2\nscreenshot deep\n"
                          // The forward key, beside page 1 at the right.
                          "pointer 940 384\nexpect active page2 true\n"
                          "screen 2400 1080\nscreenshot wide\n",
                          {.screenshots = folder.path()});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  for (const auto& [name, size] : {std::pair{"deep", glm::ivec2{1024, 768}}, std::pair{"wide", glm::ivec2{2400, 1080}}}) {
    // The skip comes after the exit code check, so the tap on page 2 is tested even where nothing
    // can be drawn. In such a build a screenshot command leaves no file but must not fail the
    // script.
    if (!std::filesystem::exists(folder / (std::string(name) + ".png"))) GTEST_SKIP() << "this build cannot draw";
    EXPECT_EQ(test::readStoredPng(folder / (std::string(name) + ".png")).size, size) << name;
  }
}

TEST(ScriptRunner, AGivenDataFolderKeepsTheSaveAfterTheRun) {
  // A folder of its own: test programs running at once never share it.
  const test::ScratchFolder folder("gg-runner");
  const auto dir = folder / "save";
  // The second run has no store command, so the 1 it finds can only have come from the folder.
  run("store SavedPointsKim 1\n", {.dataDir = dir});
  EXPECT_EQ(run("expect store SavedPointsKim 1\n", {.dataDir = dir}).exitCode, 0);
}

// Every script of the project must pass.
class Scripts : public ::testing::TestWithParam<std::string> {};

TEST_P(Scripts, Pass) {
  std::ifstream file(GetParam());
  ASSERT_TRUE(file) << GetParam();
  // Stream buffer iterators keep spaces and line breaks, which the driver needs to number the
  // lines; reading with >> would drop them.
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  const auto result = run(text);
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

std::vector<std::string> scriptFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(GG_SOURCE_DIR "/tests/scripts"))
    if (entry.path().extension() == ".gg") files.push_back(entry.path().string());
  // A directory is listed in no particular order; sorting keeps the order of the test cases the
  // same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// The file name without .gg becomes the name of the test case. GoogleTest accepts only letters,
// digits and underscores there, so a script file must not have a hyphen or a space in its name.
INSTANTIATE_TEST_SUITE_P(All, Scripts, ::testing::ValuesIn(scriptFiles()), [](const auto& test) {
  return std::filesystem::path(test.param).stem().string();
});

} // namespace
} // namespace gg
