#pragma once
// The driver's state while a script plays: the save between runs, the
// running application, the frame clock the script sets, and the report. The
// verbs act through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/store.h"
#include "shell/run_state.h"
#include "shell/sounds/sound_library.h"
#include "tools/script/runner.h"
#include "tools/script/script.h"

namespace gg::script {

// One run of the application, as `launch` starts it.
struct App {
  std::unique_ptr<Store> store;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Adverts> adverts;
  Log log{false};
  Input input;
  std::unique_ptr<Physics> physics;
  RunState run; // every integer 0: a new run
  std::unique_ptr<Engine> engine;
};

class Driver {
public:
  Driver(const Settings& settings, const Backends& backends, const std::filesystem::path& dataDir);

  // Runs one checked command through its verb.
  void execute(const Command& command);
  // Ends the application, then prints the tally; a run that could not save
  // its progress fails the script.
  Result finish();

  // Ends the running application and starts a new one at `sceneIndex`, with
  // the save reopened from disk as a fresh process would find it.
  void launch(int sceneIndex);
  // Runs `count` frames, fewer if the application quits.
  void runFrames(long count);
  // Runs frames until `seconds` more of the script's time have passed.
  void advance(double seconds);
  void setFrameTime(double seconds) { frameTime_ = seconds; }
  // The window's shape in pixels, which lays the screen out for `pointer`
  // taps and screenshots; upright, the game waits under the turn-your-phone
  // screen as in a window. It outlasts a launch, as a phone does.
  void setScreen(glm::ivec2 pixels) { screen_ = pixels; }
  glm::ivec2 screen() const { return screen_; }
  // A tap at `windowPixel` of the screen: the pointer press the game reads
  // next frame, and the button under it (if any) pressed as a finger would.
  // False when the phone stands upright and the tap counts for nothing.
  bool tap(glm::vec2 windowPixel);
  void reseed(uint64_t seed) { random_.reseed(seed); }

  // Counts an expectation; a failed one is printed with what was found.
  void expect(const Command& command, bool held, const std::string& got);
  // Counts a command that could not do what it was asked (a file that could
  // not be written) as a failure, printed with why.
  void fail(const Command& command, const std::string& why);
  // Says that a command had nothing to act on.
  void ignored(const Command& command, const std::string& why);
  void print(const std::string& line) { out_ << line << '\n'; }

  // The running application; only called by verbs that need one.
  App& app() const { return *app_; }
  // The save as the game sees it: the running application's, else the one
  // kept between runs.
  Store& store() const { return app_ ? *app_->store : *store_; }
  // A fresh connection to the save, not the game's own cache.
  std::unique_ptr<Store> reopenStore() const { return backends_.openStore(dataDir_); }
  Scene* scene() const;
  Object* object(const std::string& path) const;
  // The plays of a sound object, or summed over a whole list "name[*]";
  // -1 when there is no such sound object.
  int plays(const std::string& path) const;
  // One line telling what a player could see of `target`.
  std::string describe(Object& target) const;
  const Settings& settings() const { return settings_; }
  const Backends& backends() const { return backends_; }

private:
  bool step();
  // Ends the running application, saving what its store still holds.
  void endRun();

  const Settings& settings_;
  const Backends& backends_;
  std::filesystem::path dataDir_;
  Random random_;
  // Made once for the whole script: each clip when a run first plays it.
  SoundLibrary sounds_;
  std::unique_ptr<Store> store_; // the save between runs; each launch reopens it
  std::unique_ptr<App> app_;
  double frameTime_ = 1.0 / 60.0;
  glm::ivec2 screen_{1920, 1080}; // the reference screen itself, pixel for pixel
  // Real time run since launch, and the time the advance commands asked for:
  // what one advance overshot, the next one owes, so advance 0.5 twice runs
  // the frames of advance 1.
  double elapsed_ = 0.0;
  double asked_ = 0.0;
  std::ostringstream out_;
  int passed_ = 0;
  int failed_ = 0;
  bool unsaved_ = false; // a run ended with progress its store could not save
};

// A number formatted as the driver prints every number.
std::string number(double value);

} // namespace gg::script
