// The game's own headless session through every scene, its sounds made in
// the background as the game makes them while the scenes ask for and play
// them, and ended while they are still being made. The thread-sanitizer
// pass runs it with the other audio tests.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/scene.h"
#include "shell/scene_index.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessSession, EverySceneRunsWhileItsSoundsAreMadeInTheBackground) {
  std::string folder = (fs::temp_directory_path() / "gg-session-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  {
    Options options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = folder;
    options.ads = "ready";
    std::unique_ptr<GameSession> session = startSession(options, true);
    ASSERT_NE(session, nullptr);
    Engine& engine = *session->engine;
    session->run.CharacterType = 2;
    for (int scene = 0; scene < scenes::Count; ++scene) {
      SCOPED_TRACE(scene);
      engine.loadScene(scene);
      for (int frame = 0; frame < 30; ++frame) {
        engine.frame(1.0 / 60.0);
        session->sounds.makeBetweenFrames();
      }
      EXPECT_EQ(engine.scene().buildIndex(), scene);
    }
    EXPECT_TRUE(session->sounds.inBackground());
  }
  fs::remove_all(folder);
}

} // namespace
} // namespace gg
