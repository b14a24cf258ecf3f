#include "app/backends.h"

#include "platform/audio.h"
#include "platform/diagnostics.h"
#include "platform/recorded_adverts.h"
#include "platform/sqlite/data_dir.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/store.h"
#include "shell/scene_table.h"

namespace gg {

std::unique_ptr<Store> openSave(const std::filesystem::path& dataDir) {
  std::filesystem::path dir = dataDir.empty() ? defaultDataDir() : dataDir;
  if (dir.empty()) {
    diagnostic("no data folder (neither XDG_DATA_HOME nor HOME is set): progress is kept for this run only");
    return std::make_unique<MemoryStore>();
  }
  return SqliteStore::open(dir);
}

std::unique_ptr<Audio> openAudio(bool) { return std::make_unique<SilentAudio>(); }

std::unique_ptr<Adverts> openAdverts(const std::string& mode, Random&) {
  if (mode != "ready" && mode != "slow" && mode != "offline" && mode != "flaky") return nullptr;
  return std::make_unique<RecordedAdverts>();
}

script::Backends scriptBackends() {
  return script::Backends{
      .openStore = [](const std::filesystem::path& dir) { return SqliteStore::open(dir); },
      .makeAudio = [] { return std::unique_ptr<Audio>(std::make_unique<SilentAudio>()); },
      .makeAdverts = [](Random&) { return std::unique_ptr<Adverts>(std::make_unique<RecordedAdverts>()); },
      .screenshot = {},
      .scenes = gameScenes(),
  };
}

} // namespace gg
