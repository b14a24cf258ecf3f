// gasgiants-monkey: a soak of the whole game under random play. It launches
// every scene in turn and at random, presses random buttons (hidden ones
// too, as an impatient player would), taps random points of the screen and
// runs random stretches of frames at random frame times. A fault shows as a
// crash, an assertion, a sanitizer report or an exception; the soak itself
// checks that a scene is always running.
//
//   gasgiants-monkey [--events N] [--seed S]
//
// CI runs it briefly; build with -DGG_SANITIZE=ON and give it millions of
// events for a long soak.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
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

namespace {

using gg::script::Driver;

struct Plan {
  long events = 100000;
  uint64_t seed = 1;
};

bool parsePlan(int argc, char** argv, Plan& plan) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const std::string_view value = argv[i + 1];
    const char* end = value.data() + value.size();
    std::from_chars_result got{};
    if (option == "--events") got = std::from_chars(value.data(), end, plan.events);
    else if (option == "--seed") got = std::from_chars(value.data(), end, plan.seed);
    else return false;
    if (got.ec != std::errc() || got.ptr != end) return false;
  }
  return argc % 2 == 1 && plan.events >= 0;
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
  Monkey(const Plan& plan, Driver& driver) : random_(plan.seed), driver_(driver) {}

  // One random event; false when the game is found in a state it must never
  // reach.
  bool event() {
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

private:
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
  std::printf("; no fault\n");
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  Plan plan;
  if (!parsePlan(argc, argv, plan)) {
    std::fprintf(stderr, "usage: gasgiants-monkey [--events N] [--seed S]\n");
    return 2;
  }
  try {
    return soak(plan);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gasgiants-monkey: stopped by an exception: %s\n", error.what());
  }
  return 1;
}
