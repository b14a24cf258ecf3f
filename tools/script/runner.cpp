#include "tools/script/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/run_statics.h"
#include "tools/script/script.h"

namespace gg::script {

namespace {

std::string number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// A temporary save folder that goes when the run ends.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device seed;
    path = std::filesystem::temp_directory_path() / ("gasgiants-script-" + std::to_string(seed()) + "-" +
                                                    std::to_string(seed()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// One run of the application, as `launch` starts it.
struct App {
  std::unique_ptr<Store> store;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Adverts> adverts;
  Log log{false};
  Input input;
  std::unique_ptr<Engine> engine;
};

class Driver {
public:
  Driver(const Settings& settings, const Backends& backends, const std::filesystem::path& dataDir)
      : settings_(settings), backends_(backends), dataDir_(dataDir) {
    random_.reseed(settings.seed.value_or(0));
    store_ = backends_.openStore(dataDir_);
  }

  void execute(const Command& command);
  Result finish();

private:
  void launch(int scene);
  bool step();
  void runFrames(long count);
  void advance(double seconds);
  void expect(const Command& command, bool held, const std::string& got);
  void ignored(const Command& command, const std::string& why);
  void print(const std::string& line) { out_ << line << '\n'; }
  Scene* scene() const { return app_ && app_->engine && app_->engine->hasScene() ? &app_->engine->scene() : nullptr; }
  Object* object(const std::string& path) const { return scene() ? scene()->find(path) : nullptr; }
  int plays(const std::string& path) const;
  std::string describe(Object& object) const;

  const Settings& settings_;
  const Backends& backends_;
  std::filesystem::path dataDir_;
  Random random_;
  std::unique_ptr<Store> store_; // the save between runs; each launch reopens it
  std::unique_ptr<App> app_;
  double frameTime_ = 1.0 / 60.0;
  // Real time run since launch, and the time the advance commands asked for:
  // what one advance overshot, the next one owes, so advance 0.5 twice runs
  // the frames of advance 1.
  double elapsed_ = 0.0;
  double asked_ = 0.0;
  std::ostringstream out_;
  int passed_ = 0;
  int failed_ = 0;
};

void Driver::launch(int sceneIndex) {
  // A new run: the old application ends entirely, and the save is reopened
  // from disk as a fresh process would find it.
  app_.reset();
  store_.reset();
  resetRunStatics();
  app_ = std::make_unique<App>();
  app_->store = backends_.openStore(dataDir_);
  app_->audio = backends_.makeAudio();
  app_->adverts = backends_.makeAdverts(random_);
  app_->engine = std::make_unique<Engine>(
      Services{*app_->store, random_, app_->log, *app_->audio, *app_->adverts, app_->input}, backends_.scenes);
  app_->engine->launch(sceneIndex);
  elapsed_ = asked_ = 0.0;
}

// One frame; false once the application has asked to quit, when no more run.
bool Driver::step() {
  if (app_->engine->quitRequested()) return false;
  app_->engine->frame(frameTime_);
  elapsed_ += frameTime_;
  return true;
}

void Driver::runFrames(long count) {
  if (!app_) return;
  for (long i = 0; i < count && step(); ++i) {
  }
  asked_ = std::max(asked_, elapsed_);
}

void Driver::advance(double seconds) {
  if (!app_) return;
  asked_ += seconds;
  while (elapsed_ < asked_ - 1e-9 && step()) {
  }
}

void Driver::expect(const Command& command, bool held, const std::string& got) {
  if (held) {
    ++passed_;
    return;
  }
  ++failed_;
  print("FAIL line " + std::to_string(command.line) + ": " + command.source + " -- got " + got);
}

void Driver::ignored(const Command& command, const std::string& why) {
  print("ignored line " + std::to_string(command.line) + ": " + command.source + " -- " + why);
}

int Driver::plays(const std::string& path) const {
  const std::string suffix = "[*]";
  if (path.size() > suffix.size() && path.ends_with(suffix)) {
    // Every entry of a list: objects named "<list>[<n>]"; `list` keeps the '['.
    const std::string list = path.substr(0, path.size() - 2);
    int total = 0;
    for (const auto& candidate : scene()->objects()) {
      const std::string& name = candidate->name();
      if (name.size() <= list.size() || name.compare(0, list.size(), list) != 0 || name.back() != ']') continue;
      if (auto* source = candidate->get<AudioSource>()) total += source->plays();
    }
    return total;
  }
  Object* found = object(path);
  AudioSource* source = found ? found->get<AudioSource>() : nullptr;
  return source ? source->plays() : -1;
}

std::string Driver::describe(Object& target) const {
  std::ostringstream line;
  line << target.path() << " active=" << (target.activeInScene() ? "true" : "false") << " self="
       << (target.activeSelf() ? "true" : "false");
  line << " components=";
  for (size_t i = 0; i < target.components().size(); ++i)
    line << (i ? "," : "") << target.components()[i]->kind();
  if (auto* text = target.get<Text>()) line << " text=\"" << text->text() << '"';
  if (auto* button = target.get<Button>()) line << " interactable=" << (button->interactable() ? "true" : "false");
  if (auto* slider = target.get<Slider>()) line << " slider=" << number(slider->value());
  if (auto* source = target.get<AudioSource>()) line << " plays=" << source->plays();
  const glm::vec3 p = target.position();
  const glm::quat r = target.rotation();
  line << " position=(" << number(p.x) << "," << number(p.y) << "," << number(p.z) << ")";
  line << " rotation=(" << number(r.w) << "," << number(r.x) << "," << number(r.y) << "," << number(r.z) << ")";
  return line.str();
}

AdAnswer answerOf(const std::string& word) {
  if (word == "ready") return AdAnswer::Ready;
  if (word == "no-content") return AdAnswer::NoContent;
  if (word == "not-showable") return AdAnswer::NotShowable;
  return AdAnswer::NotReady;
}

ShowResult resultOf(const std::string& word) {
  if (word == "skipped") return ShowResult::Skipped;
  if (word == "failed") return ShowResult::Failed;
  return ShowResult::Finished;
}

bool near(double a, double b, double within) { return std::fabs(a - b) <= within; }

void Driver::execute(const Command& c) {
  const std::string& verb = c.verb;
  const auto& a = c.args;
  const auto integer = [&](size_t i) { return std::stoll(a[i]); };
  const auto real = [&](size_t i) { return std::strtod(a[i].c_str(), nullptr); };
  Store& store = app_ ? *app_->store : *store_;

  if (verb == "seed") return random_.reseed(uint64_t(integer(0)));
  if (verb == "store") return store.write(a[0], int32_t(integer(1)));
  if (verb == "frame-time") {
    frameTime_ = real(0);
    return;
  }
  if (verb == "launch") return launch(a.empty() ? 0 : int(integer(0)));
  if (verb == "list") {
    if (!scene()) return ignored(c, "not launched");
    for (const auto& each : scene()->objects()) {
      std::string line = each->path() + " " + (each->activeInScene() ? "active" : "inactive");
      if (auto* source = each->get<AudioSource>()) line += " plays=" + std::to_string(source->plays());
      print(line);
    }
    return;
  }

  if (verb.starts_with("expect ")) {
    const std::string what = verb.substr(7);
    if (what == "store") {
      // From a fresh connection to the save, not from the game's own cache.
      auto fresh = backends_.openStore(dataDir_);
      const int32_t value = fresh->read(a[0]);
      return expect(c, value == integer(1), std::to_string(value));
    }
    if (!app_) return expect(c, false, "not launched");
    Engine& engine = *app_->engine;
    Adverts& adverts = *app_->adverts;
    if (what == "scene") return expect(c, scene()->buildIndex() == integer(0), std::to_string(scene()->buildIndex()));
    if (what == "timescale")
      return expect(c, near(engine.clock().timeScale(), real(0), 1e-6), number(engine.clock().timeScale()));
    if (what == "fixed-step")
      return expect(c, near(engine.clock().fixedDeltaTime(), real(0), 1e-6), number(engine.clock().fixedDeltaTime()));
    if (what == "log") return expect(c, app_->log.contains(a[0]), "no such line");
    if (what == "no-log") return expect(c, !app_->log.contains(a[0]), "the line was written");
    if (what == "quit") return expect(c, engine.quitRequested(), "still running");
    if (what == "ad-shown") {
      const int shown = adverts.counts(a[0]).shown;
      return expect(c, shown == integer(1), std::to_string(shown));
    }
    if (what == "ad-asked") {
      const int asked = adverts.counts(a[0]).asked;
      return expect(c, asked == integer(1), std::to_string(asked));
    }
    if (what == "ad-init") return expect(c, adverts.initializations() == integer(0), std::to_string(adverts.initializations()));
    if (what == "static") {
      int32_t* value = findRunStatic(a[0]);
      if (!value) return expect(c, false, "no static of that name");
      return expect(c, *value == integer(1), std::to_string(*value));
    }
    if (what == "plays") {
      const int count = plays(a[0]);
      if (count < 0) return expect(c, false, "no sound object " + a[0]);
      return expect(c, count == integer(1), std::to_string(count));
    }
    Object* target = object(a[0]);
    if (!target) return expect(c, false, "no object " + a[0]);
    if (what == "active") {
      const bool want = a[1] == "true";
      return expect(c, target->activeInScene() == want, target->activeInScene() ? "true" : "false");
    }
    if (what == "text") {
      auto* text = target->get<Text>();
      if (!text) return expect(c, false, "no text on " + a[0]);
      return expect(c, text->text() == a[1], "\"" + text->text() + "\"");
    }
    if (what == "interactable") {
      auto* button = target->get<Button>();
      if (!button) return expect(c, false, "no button on " + a[0]);
      const bool want = a[1] == "true";
      return expect(c, button->interactable() == want, button->interactable() ? "true" : "false");
    }
    if (what == "slider") {
      auto* slider = target->get<Slider>();
      if (!slider) return expect(c, false, "no slider on " + a[0]);
      return expect(c, near(slider->value(), real(1), 1e-4), number(slider->value()));
    }
    return;
  }

  if (!app_) return ignored(c, "not launched");
  Engine& engine = *app_->engine;
  Adverts& adverts = *app_->adverts;

  if (verb == "set-static") {
    int32_t* value = findRunStatic(a[0]);
    if (!value) return ignored(c, "no static of that name");
    *value = int32_t(integer(1));
    return;
  }
  if (verb == "advance") return advance(real(0));
  if (verb == "frames") return runFrames(long(integer(0)));
  if (verb == "press") {
    Object* target = object(a[0]);
    Button* button = target ? target->get<Button>() : nullptr;
    if (!button) return ignored(c, target ? "no button there" : "no such object");
    if (!button->press()) ignored(c, target->activeInScene() ? "not interactable" : "not active");
    return;
  }
  if (verb == "call") {
    Component* found = nullptr;
    if (a.size() == 3) {
      Object* target = object(a[2]);
      if (!target) return ignored(c, "no such object");
      for (const auto& component : target->components())
        if (component->kind() == a[0]) {
          found = component.get();
          break;
        }
    } else {
      for (Component* component : scene()->components())
        if (component->kind() == a[0]) {
          found = component;
          break;
        }
    }
    if (!found) return ignored(c, "no component " + a[0]);
    if (!found->invoke(a[1])) ignored(c, a[0] + " has no handler " + a[1]);
    return;
  }
  if (verb == "pointer") return app_->input.queuePress({float(real(0)), float(real(1))});
  if (verb == "trigger-enter" || verb == "trigger-exit") {
    Object* volume = object(a[0]);
    Object* other = object(a[1]);
    if (!volume || !other) return ignored(c, "no such object");
    if (verb == "trigger-enter") scene()->triggerEnter(*volume, *other);
    else scene()->triggerExit(*volume, *other);
    return;
  }
  if (verb == "ad") return adverts.setAnswer(a[0], answerOf(a[1]));
  if (verb == "ad-result") return adverts.setResult(resultOf(a[0]));
  if (verb == "ad-close") return adverts.closeShowing();
  if (verb == "screenshot") {
    if (settings_.screenshots.empty()) return;
    if (!backends_.screenshot) return ignored(c, "this build cannot draw");
    std::filesystem::create_directories(settings_.screenshots);
    if (!backends_.screenshot(*scene(), adverts, settings_.screenshots / (a[0] + ".png")))
      ignored(c, "the picture could not be written");
    return;
  }
  if (verb == "dump") {
    Object* target = object(a[0]);
    if (!target) return ignored(c, "no such object");
    print(describe(*target));
    return;
  }
  (void)engine;
}

Result Driver::finish() {
  print(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
  app_.reset();
  return Result{.exitCode = failed_ ? 1 : 0, .output = out_.str(), .passed = passed_, .failed = failed_};
}

} // namespace

Result run(std::string_view text, const Settings& settings, const Backends& backends) {
  auto parsed = parse(text);
  if (auto* error = std::get_if<ParseError>(&parsed)) {
    return Result{.exitCode = 2, .output = "line " + std::to_string(error->line) + ": " + error->message + "\n"};
  }
  std::optional<TempDir> temp;
  std::filesystem::path dataDir = settings.dataDir;
  if (dataDir.empty()) {
    temp.emplace();
    dataDir = temp->path;
  }
  Driver driver(settings, backends, dataDir);
  for (const Command& command : std::get<std::vector<Command>>(parsed)) driver.execute(command);
  return driver.finish();
}

} // namespace gg::script
