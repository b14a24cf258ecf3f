#include "app/backends.h"

#include "app/scene_table.h"
#include "platform/adverts/local_adverts.h"
#include "platform/bullet/bullet_physics.h"
#include "platform/audio/memory_audio.h"
#include "platform/diagnostics.h"
#include "platform/haptics.h"
#include "platform/sdl/sdl_haptics.h"
#include "platform/sdl/window.h"
#include "platform/sdl_audio/audio_backends.h"
#include "platform/store.h"

#if defined(__EMSCRIPTEN_PTHREADS__)
#include "platform/web_audio/worklet_audio.h"
#endif
#if defined(__EMSCRIPTEN__)
#include "platform/ui/layout.h"
#include "platform/web_storage/web_storage_store.h"
#else
#include "platform/sqlite/data_dir.h"
#include "platform/sqlite/sqlite_store.h"
#endif

namespace gg {

namespace {

// The save in `dir`; in a browser, the page's local storage, which is
// there for every page of the game's site and needs no folder.
std::unique_ptr<Store> openSaveIn(const std::filesystem::path& dir) {
#if defined(__EMSCRIPTEN__)
  return WebStorageStore::open();
#else
  return SqliteStore::open(dir);
#endif
}

} // namespace

std::unique_ptr<Store> openSave(const std::filesystem::path& dataDir) {
#if defined(__EMSCRIPTEN__)
  return openSaveIn(dataDir);
#else
  std::filesystem::path dir = dataDir.empty() ? defaultDataDir() : dataDir;
  if (dir.empty()) {
    diagnostic("no data folder (neither XDG_DATA_HOME nor HOME is set): progress is kept for this run only");
    return std::make_unique<MemoryStore>("there is no folder to save in");
  }
  return openSaveIn(dir);
#endif
}

std::filesystem::path programsFolder(const std::filesystem::path& dataDir) {
#if defined(__EMSCRIPTEN__)
  return {}; // WebGL hands no program back
#else
  const std::filesystem::path dir = dataDir.empty() ? defaultDataDir() : dataDir;
  return dir.empty() ? dir : dir / "programs";
#endif
}

std::unique_ptr<Audio> openAudio(bool headless) {
  if (headless) return makeHeadlessAudio();
#if defined(__EMSCRIPTEN_PTHREADS__)
  return makeWorkletAudio();
#else
  return makeDeviceAudio();
#endif
}

std::unique_ptr<Haptics> openHaptics(bool headless) {
  if (headless) return std::make_unique<CountingHaptics>();
  return openDeviceHaptics();
}

std::unique_ptr<Adverts> openAdverts(const std::string& mode, Random& random, bool headless) {
  auto parsed = parseAdMode(mode);
  if (!parsed) return nullptr;
  // In a window an interstitial stays up until the player closes it.
  return std::make_unique<LocalAdverts>(AdSettings{.mode = *parsed, .waitForClose = !headless}, random);
}

script::Backends scriptBackends() {
  // Screenshots draw off screen into one window opened at the first one,
  // and opened anew when the script sets another screen.
  auto window = std::make_shared<std::unique_ptr<Window>>();
  return script::Backends{
      .openStore = [](const std::filesystem::path& dir) { return openSaveIn(dir); },
      .makeAudio = [] { return makeHeadlessAudio(); },
      // Never filling by itself, every placement waits for the script's `ad`.
      .makeAdverts = [](Random& random) -> std::unique_ptr<Adverts> {
        return std::make_unique<LocalAdverts>(AdSettings{.mode = AdMode::Offline}, random);
      },
      .makePhysics = [] { return makeBulletPhysics(); },
      .screenshot =
          [window](Scene& scene, Adverts& adverts, glm::ivec2 pixels, const std::filesystem::path& png) {
            if (*window && (*window)->pixels() != pixels) window->reset();
            if (!*window) *window = Window::open(WindowSettings{.size = pixels, .offscreen = true});
            if (!*window) return false;
            (*window)->draw(scene, adverts);
            return (*window)->saveScreenshot(png);
          },
      .scenes = gameScenes(),
  };
}

} // namespace gg
