/*
 * Keeps one scene current and runs it frame by frame. launch() puts a scene in place at once,
 * while loadScene() only notes a build index that the end of frame() acts on, so a component
 * asking for a load keeps its scene until that frame's updates are over. Both paths meet in
 * replaceScene(). launch() has to come before frame() or scene().
 */
#include "platform/engine.h"

#include <string>
#include <utility>

#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/misuse.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace gg {

// adverts_ is declared ahead of services_, so it is already built when services_ binds a reference
// to it.
Engine::Engine(Services services, SceneTable scenes, ClockSettings clock)
    : adverts_(services.adverts, [this] { return loadPending(); }),
      services_(Services{.store = services.store,
                         .random = services.random,
                         .log = services.log,
                         .audio = services.audio,
                         .adverts = adverts_,
                         .input = services.input,
                         .physics = services.physics,
                         .haptics = services.haptics,
                         .game = services.game}),
      scenes_(std::move(scenes)), clock_(clock) {}

Engine::~Engine() {
  scene_.reset();
  if (services_.physics) services_.physics->clear();
}

Scene& Engine::scene() const {
  require(scene_ != nullptr, "Engine::scene(): no scene is loaded; call Engine::launch() first");
  return *scene_;
}

void Engine::launch(int buildIndex) {
  quitRequested_ = false;
  pendingLoad_ = -1;
  replaceScene(buildIndex);
}

void Engine::loadScene(int buildIndex) {
  requireScene("Engine::loadScene", buildIndex);
  // A later request in the same frame overwrites this one.
  pendingLoad_ = buildIndex;
}

void Engine::requireScene(const char* caller, int buildIndex) const {
  // With a table of 3, indices 0 to 2 pass unless their entry is null; -1 is caught before the
  // cast could turn it into a huge size.
  if (buildIndex >= 0 && size_t(buildIndex) < scenes_.size() && scenes_[size_t(buildIndex)]) return;
  misuse((std::string(caller) + "(" + std::to_string(buildIndex) + "): no scene has that build index (the table has " +
          std::to_string(scenes_.size()) + ")")
             .c_str());
}

void Engine::replaceScene(int buildIndex) {
  requireScene("Engine::launch", buildIndex);
  scene_.reset(); // the old scene goes entirely before the new one is built
  if (services_.physics) services_.physics->clear();
  clock_.resetScale();
  // scene_ is set before the builder runs, so scene() already answers with the new scene during
  // building.
  scene_ = std::make_unique<Scene>(*this, buildIndex);
  scenes_[size_t(buildIndex)](*scene_);
  scene_->awaken();
  // The scene starts in the frame that loads it, so its timeline counts from
  // the load and its first update comes with the next frame.
  scene_->runStartups();
}

void Engine::frame(double realSeconds) {
  require(scene_ != nullptr, "Engine::frame() before Engine::launch()");
  Adverts& adverts = services_.adverts;
  // Ticks even while an advert covers the game, when everything below is skipped and a pending
  // load waits.
  adverts.tick(realSeconds);
  if (adverts.covering()) return;

  clock_.beginFrame(realSeconds);
  adverts.deliverCallbacks();

  // Window events first, so a press taken now is this frame's press.
  if (inputSource_) inputSource_->poll(*scene_);
  services_.input.beginFrame();

  scene_->runStartups();

  for (int steps = clock_.takeFixedSteps(); steps > 0; --steps) {
    if (services_.physics) services_.physics->step(*scene_, clock_.stepLength());
    scene_->runFixedUpdates();
  }

  scene_->runUpdates();
  scene_->resumeSequences();
  services_.audio.endFrame(clock_.unscaledDeltaTime());

  scene_->removeMarked();
  if (pendingLoad_ >= 0) {
    const int next = pendingLoad_;
    // Cleared before the new scene's start-ups run, so a load they request survives until the end
    // of the next frame.
    pendingLoad_ = -1;
    if (beforeSceneLoad_) beforeSceneLoad_();
    replaceScene(next);
  }
}

} // namespace gg
