/*
 * Builds a run in the order its parts depend on each other: the generator is seeded before the
 * adverts take it, and the save is opened before the sound levels are read from it. The engine
 * comes last, working on services the session owns, so the session must outlive every use of the
 * engine.
 */
#include "app/game_session.h"

#include <chrono>
#include <cstdio>

#include "app/backends.h"
#include "app/scene_table.h"
#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/bullet/bullet_physics.h"
#include "platform/store.h"
#include "shell/scene_index.h"
#include "shell/settings/player_settings.h"
#include "shell/sounds/sound_library.h"

namespace gg {

std::unique_ptr<GameSession> startSession(const Options& options, bool headless) {
  auto session = std::make_unique<GameSession>();
  // The sounds render in the background as the scenes ask for them.
  session->sounds.renderForTheGame();
  // Points into the session itself, which stays valid when the unique_ptr is handed on because the
  // session is on the heap.
  session->run.sounds = &session->sounds;
  // Without a seed the clock's tick count stands in, so runs differ.
  session->random.reseed(
      options.seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));
  // Null for an unknown mode; checked before the save is opened, so a refused run leaves the save
  // untouched.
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
  session->engine =
      std::make_unique<Engine>(Services{.store = *session->store,
                                        .random = session->random,
                                        .log = session->log,
                                        .audio = *session->audio,
                                        .adverts = *session->adverts,
                                        .input = session->input,
                                        .physics = session->physics.get(),
                                        .haptics = session->haptics.get(),
                                        .game = &session->run},
                               gameScenes());
  session->engine->launch(scenes::MainMenu);
  return session;
}

} // namespace gg
