// A programmer's mistake that would read past a table ends the program with
// one line that names it, in every build, not only those with asserts.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "shell/sounds/sound_library.h"
#include "tests/harness.h"

namespace gg {
namespace {

TEST(Misuse, EndsTheProgramWithOneLineThatNamesTheMistake) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::Harness h{test::Harness::single([](Scene&) {})};
  EXPECT_DEATH(h.engine.frame(test::kFrame), "gasgiants: Engine::frame\\(\\) before Engine::launch\\(\\)");
  EXPECT_DEATH(h.engine.scene(), "gasgiants: Engine::scene\\(\\): no scene is loaded");
  EXPECT_DEATH(h.engine.launch(6), "gasgiants: Engine::launch\\(6\\): no scene has that build index \\(the table has 6\\)");
  h.launch();
  EXPECT_DEATH(h.engine.loadScene(-1), "gasgiants: Engine::loadScene\\(-1\\): no scene has that build index");
  const SoundLibrary library;
  EXPECT_DEATH(library.at(library.count()), "gasgiants: SoundLibrary: no sound has that catalogue index");
  EXPECT_DEATH(library.bank(1, 20), "gasgiants: bank\\(\\): a bank holds farts 0..19");
}

} // namespace
} // namespace gg
