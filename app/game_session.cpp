/*
 * Builds a playable session in dependency order: the random generator, the services, then the
 * engine that runs on them, launched at the main menu. An unknown advert mode stops it before the
 * save is opened.
 */
#include "app/game_session.h"

#include <chrono>
#include <cstdio>

#include "app/backends.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/bullet/bullet_physics.h"
#include "platform/store.h"
#include "shell/run_statics.h"
#include "shell/scene_index.h"
#include "shell/scene_table.h"
#include "shell/settings/player_settings.h"
#include "shell/sounds/sound_library.h"

namespace gg {

std::unique_ptr<GameSession> startSession(const Options& options, bool headless) {
  // The sounds render in the background as the scenes ask for them.
  renderSoundsInBackground();
  auto session = std::make_unique<GameSession>();
  // Seeded before the adverts and the engine are given the generator; without --seed the steady
  // clock's count is used, so runs differ.
  session->random.reseed(
      options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));
  session->adverts = openAdverts(options.ads, session->random, headless);
  if (!session->adverts) {
    std::fprintf(stderr, "gasgiants: --ads takes ready, slow, offline or flaky\n");
    return nullptr;
  }
  session->store = openSave(options.dataDir);
  session->audio = openAudio(headless);
  reportDamagedSettings(*session->store);
  session->audio->setLevels(soundLevels(loadSettings(*session->store)));
  session->haptics = openHaptics(headless);
  session->physics = makeBulletPhysics();
  resetRunStatics();
  // The engine is the last member of GameSession, so it is destroyed before the services it is
  // handed here.
  session->engine =
      std::make_unique<Engine>(Services{*session->store, session->random, session->log, *session->audio,
                                        *session->adverts, session->input, session->physics.get(),
                                        session->haptics.get()},
                               gameScenes());
  session->engine->launch(scenes::MainMenu);
  return session;
}

} // namespace gg
