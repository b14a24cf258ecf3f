// gasgiants-monkey: a soak of the whole game under random play. It launches
// every scene in turn and at random, presses random buttons (hidden ones
// too, as an impatient player would), taps random points of the screen and
// runs random stretches of frames at random frame times. A fault shows as a
// crash, an assertion, a sanitizer report or an exception; the soak itself
// checks that a scene is always running.
//
// Every --long-every events (default 500; 0: never) one event is a long run
// instead: a scene played through minutes of its own time, the race with a
// character picked from the start through its finish, its panel and what
// follows, since a scene restarted every few hundred frames never reaches
// its later phases. The long runs take the race first, then every scene in
// turn.
//
//   gasgiants-monkey [--events N] [--seed S] [--long-every N]
//
// CI runs it briefly; build with -DGG_SANITIZE=ON and give it millions of
// events for a long soak.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <map>
#include <variant>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/backends.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "shell/scene_index.h"
#include "tools/script/driver.h"
#include "tools/script/script.h"

namespace {

using gg::script::Driver;

struct Plan {
  long events = 100000;
  uint64_t seed = 1;
  long longEvery = 500;
};

// A long run of one scene: how it starts (script lines), how much of its
// own time it plays, and the buttons that move it on (pressed now and then
// when they show; no other, so the run does not leave the scene early).
struct LongRun {
  int scene;
  const char* start;
  double seconds;
  std::vector<const char*> moves;
  // Objects that show in the scene's later phases, the last one its end: a
  // run that never shows the last one fails the soak, and the summary counts
  // the runs that showed each.
  std::vector<const char*> phases;
};

// The race's eleven laps take five to seven minutes from GO; its finish
// camera, panel and advert follow over the next minute.
const LongRun kLongRuns[] = {
    {gg::scenes::Race, "launch\nset-static CharacterType 1\nload 2\nframes 1\n", 480.0,
     {"characterAction", "collectMysteryCanvas", "fireFunny"},
     {"collectMysteryCanvas", "newHighScore", "fireFunny", "racefinMenu"}},
    {gg::scenes::MainMenu, "launch 0\n", 120.0, {}, {}},
    {gg::scenes::CharacterSelect, "launch 1\n", 120.0, {}, {}},
    {gg::scenes::PrankTimer, "launch 3\n", 180.0, {"secs10", "powa"}, {}},
    {gg::scenes::Credits, "launch 4\n", 240.0, {}, {}},
    {gg::scenes::Soundboard, "launch 5\n", 120.0, {}, {}},
};

bool parsePlan(int argc, char** argv, Plan& plan) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const std::string_view value = argv[i + 1];
    const char* end = value.data() + value.size();
    std::from_chars_result got{};
    if (option == "--events") got = std::from_chars(value.data(), end, plan.events);
    else if (option == "--seed") got = std::from_chars(value.data(), end, plan.seed);
    else if (option == "--long-every") got = std::from_chars(value.data(), end, plan.longEvery);
    else return false;
    if (got.ec != std::errc() || got.ptr != end) return false;
  }
  return argc % 2 == 1 && plan.events >= 0 && plan.longEvery >= 0;
}

// A save folder of its own, removed at the end.
struct SaveFolder {
  std::filesystem::path path;
  SaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gasgiants-monkey-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

class Monkey {
public:
  Monkey(const Plan& plan, Driver& driver) : random_(plan.seed), driver_(driver), longEvery_(plan.longEvery) {}

  // One random event; false when the game is found in a state it must never
  // reach.
  bool event() {
    ++events_;
    if (longEvery_ > 0 && events_ % longEvery_ == 0) return longRun(kLongRuns[longRuns_++ % std::size(kLongRuns)]);
    if (!driver_.scene() || driver_.app().engine->quitRequested()) return relaunch();
    const int roll = pick(0, 99);
    if (roll < 2) return relaunch();
    if (roll < 40) pressSomething();
    else if (roll < 65) tap();
    else if (roll < 70) driver_.setFrameTime(std::uniform_real_distribution<double>(0.001, 0.25)(random_));
    else runFrames(pick(1, 30));
    return driver_.scene() != nullptr;
  }

  long frames() const { return frames_; }
  const int* launches() const { return launches_; }
  long longRuns() const { return longRuns_; }
  // Long runs that checked for their scene's last phase, and those that saw it.
  long checkedRuns() const { return checked_; }
  long finishedRuns() const { return finished_; }
  // By later phase: the long runs that showed it.
  const std::map<std::string, long>& phasesShown() const { return phasesShown_; }

private:
  // Plays one scene for minutes of its time, pressing only what moves it on.
  bool longRun(const LongRun& run) {
    driver_.setFrameTime(1.0 / 60.0);
    const auto parsed = gg::script::parse(run.start);
    const auto* commands = std::get_if<std::vector<gg::script::Command>>(&parsed);
    if (commands == nullptr) {
      std::fprintf(stderr, "gasgiants-monkey: the long run of scene %d starts with lines the driver refuses\n", run.scene);
      return false;
    }
    for (const gg::script::Command& command : *commands) driver_.execute(command);
    ++launches_[run.scene];
    std::vector<bool> shown(run.phases.size(), false);
    for (double played = 0.0; played < run.seconds && driver_.scene() && !driver_.app().engine->quitRequested();) {
      if (!run.moves.empty() && pick(0, 3) == 0) pressNamed(run.moves[size_t(pick(0, int(run.moves.size()) - 1))]);
      const int count = pick(30, 600);
      runFrames(count);
      played += count / 60.0;
      for (size_t i = 0; i < run.phases.size(); ++i) {
        const gg::Object* phase = driver_.object(run.phases[i]);
        shown[i] = shown[i] || (phase && phase->activeInScene());
      }
    }
    for (size_t i = 0; i < run.phases.size(); ++i) phasesShown_[run.phases[i]] += shown[i] ? 1 : 0;
    if (!run.phases.empty()) {
      ++checked_;
      finished_ += shown.back() ? 1 : 0;
    }
    return driver_.scene() != nullptr;
  }

  void pressNamed(const char* name) {
    gg::Object* target = driver_.object(name);
    if (auto* button = target ? target->get<gg::Button>() : nullptr) button->press();
  }

  int pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

  bool relaunch() {
    // Every scene in turn first, so even a short soak visits them all.
    const int scene = started_ < gg::scenes::Count ? started_ : pick(0, gg::scenes::Count - 1);
    ++started_;
    ++launches_[scene];
    driver_.setFrameTime(1.0 / 60.0);
    driver_.launch(scene);
    return driver_.scene() != nullptr;
  }

  void pressSomething() {
    std::vector<gg::Button*> buttons;
    for (const auto& object : driver_.scene()->objects())
      if (auto* button = object->get<gg::Button>()) buttons.push_back(button);
    if (!buttons.empty()) buttons[size_t(pick(0, int(buttons.size()) - 1))]->press();
    step();
  }

  void tap() {
    driver_.app().input.queuePress({float(pick(-50, 1970)), float(pick(-50, 1130))});
    step();
  }

  void step() { runFrames(1); }

  void runFrames(int count) {
    driver_.runFrames(count);
    frames_ += count;
  }

  std::mt19937_64 random_;
  Driver& driver_;
  long longEvery_;
  long events_ = 0;
  long longRuns_ = 0;
  long checked_ = 0;
  long finished_ = 0;
  std::map<std::string, long> phasesShown_;
  long frames_ = 0;
  int started_ = 0;
  int launches_[gg::scenes::Count] = {};
};

int soak(const Plan& plan) {
  SaveFolder save;
  if (save.path.empty()) {
    std::fprintf(stderr, "gasgiants-monkey: cannot make a save folder\n");
    return 1;
  }
  const gg::script::Settings settings{.seed = plan.seed, .dataDir = save.path};
  const gg::script::Backends backends = gg::scriptBackends();
  Driver driver(settings, backends, save.path);
  Monkey monkey(plan, driver);
  for (long i = 0; i < plan.events; ++i) {
    if (!monkey.event()) {
      std::fprintf(stderr, "gasgiants-monkey: event %ld (seed %llu) left no scene running\n", i,
                   static_cast<unsigned long long>(plan.seed));
      return 1;
    }
  }
  std::printf("%ld events (%ld frames), seed %llu, launches by scene:", plan.events, monkey.frames(),
              static_cast<unsigned long long>(plan.seed));
  for (int scene = 0; scene < gg::scenes::Count; ++scene) std::printf(" %d", monkey.launches()[scene]);
  std::printf("; %ld long runs, %ld of %ld races to their finish panel; later phases shown:", monkey.longRuns(),
              monkey.finishedRuns(), monkey.checkedRuns());
  for (const auto& [phase, runs] : monkey.phasesShown()) std::printf(" %s %ld", phase.c_str(), runs);
  if (monkey.finishedRuns() < monkey.checkedRuns()) {
    std::printf("\n");
    std::fprintf(stderr, "gasgiants-monkey: a long race (seed %llu) never reached its finish panel\n",
                 static_cast<unsigned long long>(plan.seed));
    return 1;
  }
  std::printf("; no fault\n");
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  Plan plan;
  if (!parsePlan(argc, argv, plan)) {
    std::fprintf(stderr, "usage: gasgiants-monkey [--events N] [--seed S] [--long-every N]\n");
    return 2;
  }
  try {
    return soak(plan);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gasgiants-monkey: stopped by an exception: %s\n", error.what());
  }
  return 1;
}
