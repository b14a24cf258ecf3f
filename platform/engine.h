#pragma once
// The engine: the services, the clock, the scene table and the frame loop.
//
// One frame, always in this order:
//   1. the clock reads the frame time (stalls clamped);
//   2. advert callbacks queued since the last frame are delivered;
//   3. input: pointer state and button presses;
//   4. start-ups of components that became live;
//   5. fixed physics steps (physics, then fixedUpdate of components);
//   6. every-frame updates;
//   7. timed sequences whose waits are over;
//   8. the audio output catches up with the frame;
//   9. removals marked during the frame, then a requested scene load, whose
//      start-ups run right away at this frame's time.
// While an advert covers the game, frames do not run at all: no game time
// passes and no input is taken.
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/leaving_scene_adverts.h"

namespace gg {

class Adverts;
class Audio;
class GameState;
class Haptics;
class Input;
class Log;
class Physics;
class Random;
class Scene;
class Store;

// Builds the objects and components of one scene.
using SceneBuilder = void (*)(Scene&);
// The game's scenes, by build index; the game decides how many there are.
using SceneTable = std::vector<SceneBuilder>;

// The services the engine hands to components. All are owned by the caller
// and must outlive the engine.
struct Services {
  Store& store;
  Random& random;
  Log& log;
  Audio& audio;
  Adverts& adverts;
  Input& input;
  Physics* physics = nullptr; // none: fixed steps only call fixedUpdate
  Haptics* haptics = nullptr; // none: nothing buzzes
  GameState* game = nullptr;   // what the game keeps between scenes; none: it keeps nothing
};

// Something that turns window events into input; polled in phase 3.
class InputSource {
public:
  virtual ~InputSource() = default;
  virtual void poll(Scene& scene) = 0;
};

class Engine {
public:
  Engine(Services services, SceneTable scenes, ClockSettings clock = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Builds the scene at `buildIndex` and runs its start-ups now; its first
  // update comes with the next frame.
  void launch(int buildIndex);
  // Runs one frame after `realSeconds` of real time.
  void frame(double realSeconds);

  // Loads the scene at the end of this frame, replacing the current one, and
  // starts it; a scene may load itself afresh. From the request on, the
  // current scene shows no advert. The time scale and the fixed step go back
  // to their defaults, so slow motion never leaks into the next scene.
  void loadScene(int buildIndex);
  bool loadPending() const { return pendingLoad_ >= 0; }
  // Asks the application to end after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  Scene& scene() const;
  bool hasScene() const { return bool(scene_); }
  Clock& clock() { return clock_; }
  const Services& services() const { return services_; }
  void setInputSource(InputSource* source) { inputSource_ = source; }
  // Runs when a requested load is about to replace the scene, with the old
  // scene still current: a window draws it there, so the player sees the
  // loading overlay while the next scene builds.
  void setBeforeSceneLoad(std::function<void()> hook) { beforeSceneLoad_ = std::move(hook); }

private:
  void replaceScene(int buildIndex);
  // Ends the program with one line when the table has no scene at `buildIndex`.
  void requireScene(const char* caller, int buildIndex) const;

  // What the components reach as the advertising service: no advert of a
  // scene being left may come up.
  LeavingSceneAdverts adverts_;
  Services services_;
  SceneTable scenes_;
  Clock clock_;
  std::unique_ptr<Scene> scene_;
  InputSource* inputSource_ = nullptr;
  std::function<void()> beforeSceneLoad_;
  int pendingLoad_ = -1;
  bool quitRequested_ = false;
};

} // namespace gg
