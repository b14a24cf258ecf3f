/*
 * Carries out the parsed commands of a script against the real game and gathers the report.
 * execute hands each command to its verb, which calls back into the driver to launch, run frames,
 * tap or record an expectation. launch replaces the whole application, while the random stream,
 * sounds, screen shape, frame time and tallies carry over. finish comes last, since it ends the
 * application and returns the report.
 */
#include "tools/script/driver.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio_source.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tools/script/verbs.h"

namespace gg::script {

// Six significant digits: one third prints as 0.333333, 1234567 as 1.23457e+06.
std::string number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

Driver::Driver(const Settings& settings, const Backends& backends, const std::filesystem::path& dataDir)
    : settings_(settings), backends_(backends), dataDir_(dataDir) {
  // An unseeded script starts from 0 and so repeats too. launch does not reseed, so a second run
  // draws on from where the first stopped.
  random_.reseed(settings.seed.value_or(0));
  store_ = backends_.openStore(dataDir_);
}

void Driver::execute(const Command& command) {
  // An expectation before the first launch fails, so a script that forgot to launch cannot pass by
  // it; other verbs that need a run are reported as ignored and leave the exit code alone.
  if (command.what->when == When::InRun && !app_) {
    if (command.verb.starts_with("expect ")) return expect(command, false, "not launched");
    return ignored(command, "not launched");
  }
  command.what->act(*this, command);
}

void Driver::launch(int sceneIndex) {
  // A new run: the old application ends entirely, and the save is reopened
  // from disk as a fresh process would find it.
  endRun();
  store_.reset();
  app_ = std::make_unique<App>();
  app_->run.sounds = &sounds_;
  app_->store = backends_.openStore(dataDir_);
  app_->audio = backends_.makeAudio();
  app_->adverts = backends_.makeAdverts(random_);
  if (backends_.makePhysics) app_->physics = backends_.makePhysics();
  // Made last because it is handed what the other members of App hold; as the last member declared
  // there, it is also destroyed before them.
  app_->engine = std::make_unique<Engine>(
      Services{.store = *app_->store,
               .random = random_,
               .log = app_->log,
               .audio = *app_->audio,
               .adverts = *app_->adverts,
               .input = app_->input,
               .physics = app_->physics.get(),
               .game = &app_->run},
      backends_.scenes);
  app_->engine->launch(sceneIndex);
  elapsed_ = asked_ = 0.0;
}

void Driver::endRun() {
  Store* ending = app_ ? app_->store.get() : store_.get();
  // Flushed first, as the application's store goes with it. One failed flush sets unsaved_ for
  // good, which makes finish return exit code 1.
  if (ending && !ending->flush()) unsaved_ = true;
  app_.reset();
}

// One frame; false once the application has asked to quit, when no more run.
bool Driver::step() {
  if (app_->engine->quitRequested()) return false;
  // Held upright, the game waits for the phone to be turned.
  if (!portrait(screen_)) app_->engine->frame(frameTime_);
  // Time counts even when an upright screen skips the frame; otherwise advance would wait for ever
  // for elapsed_ to grow.
  elapsed_ += frameTime_;
  return true;
}

void Driver::runFrames(long count) {
  for (long i = 0; i < count && step(); ++i) {
  }
  // Without this, an advance of 0.5 after 60 frames of 1/60 would find its time already spent and
  // run nothing.
  asked_ = std::max(asked_, elapsed_);
}

void Driver::advance(double seconds) {
  asked_ += seconds;
  // With frames of 0.2, advance 0.5 runs three and stops at 0.6; a second one aims for 1.0 and
  // runs two more. The 1e-9 absorbs rounding in the sum, which could otherwise cause an extra
  // frame.
  while (elapsed_ < asked_ - 1e-9 && step()) {
  }
}

bool Driver::tap(glm::vec2 windowPixel) {
  if (portrait(screen_)) return false;
  const Layout layout(screen_);
  const glm::vec2 reference = layout.toReference(windowPixel);
  app_->input.queuePress(reference, layout.screenSize());
  // A greyed-out button takes the tap and does nothing, as on screen.
  if (Button* button = scene() ? layout.buttonAt(*scene(), reference) : nullptr) button->press();
  return true;
}

void Driver::expect(const Command& command, bool held, const std::string& got) {
  if (held) {
    ++passed_;
    return;
  }
  ++failed_;
  print("FAIL line " + std::to_string(command.line) + ": " + command.source + " -- got " + got);
}

void Driver::fail(const Command& command, const std::string& why) {
  ++failed_;
  print("FAIL line " + std::to_string(command.line) + ": " + command.source + " -- " + why);
}

void Driver::ignored(const Command& command, const std::string& why) {
  print("ignored line " + std::to_string(command.line) + ": " + command.source + " -- " + why);
}

Scene* Driver::scene() const {
  return app_ && app_->engine && app_->engine->hasScene() ? &app_->engine->scene() : nullptr;
}

Object* Driver::object(const std::string& path) const { return scene() ? scene()->find(path) : nullptr; }

int Driver::plays(const std::string& path) const {
  const std::string suffix = "[*]";
  if (path.size() > suffix.size() && path.ends_with(suffix)) {
    // Every entry of a list: objects named "<list>[<n>]"; `list` keeps the '['.
    const std::string list = path.substr(0, path.size() - 2);
    int total = 0;
    for (const auto& candidate : scene()->objects()) {
      const std::string& name = candidate->name();
      // For "cars[*]" the prefix is "cars[", so "cars[3]" counts and "carsick[1]" does not. A list
      // without a match sums to 0, not -1.
      if (name.size() <= list.size() || name.compare(0, list.size(), list) != 0 || name.back() != ']') continue;
      if (auto* source = candidate->get<AudioSource>()) total += source->plays();
    }
    return total;
  }
  Object* found = object(path);
  AudioSource* source = found ? found->get<AudioSource>() : nullptr;
  return source ? source->plays() : -1;
}

// The fields from text to plays appear just when the object has that component; rotation is
// printed with w first.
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

Result Driver::finish() {
  // Comes first so that a failed last flush is known before the exit code is worked out.
  endRun();
  if (unsaved_) print("progress could not be saved before the application ended");
  print(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
  return Result{.exitCode = failed_ || unsaved_ ? 1 : 0, .output = out_.str(), .passed = passed_, .failed = failed_};
}

} // namespace gg::script
