// The game's side of the start-up measurement: opens the game window, builds
// the main menu, runs and draws its first frame, tells its phases (see
// phases.h) and exits.
//   first_menu_frame [SAMPLES]   multisampling (default: the window's own
//                                choice, as in the game)
#include <cstdlib>
#include <optional>

#include <GL/glcorearb.h>

#include "app/backends.h"
#include "app/scene_table.h"
#include "bench/floor/phases.h"
#include "platform/gl/gl_api.h"
#include "platform/sdl/window.h"
#include "shell/sounds/sound_library.h"
#include "tests/harness.h"

int main(int argc, char** argv) {
  phases::Ends ends;
  ends.main = phases::Clock::now();
  const std::optional<int> samples = argc > 1 ? std::optional(std::atoi(argv[1])) : std::nullopt;
  // As the game does: the sounds are asked for from the start and made
  // after the first frame, which this program leaves at.
  gg::SoundLibrary sounds;
  sounds.renderForTheGame();
  // Its shader programs kept where the game keeps them.
  auto window = gg::Window::open(
      {.size = {1920, 1080}, .vsync = false, .samples = samples, .programs = gg::programsFolder({})});
  if (!window) return 1;
  ends.window = window->opening().window;
  ends.context = window->opening().context;
  ends.renderer = window->opening().renderer;
  gg::test::Harness game{gg::gameScenes()};
  game.run.sounds = &sounds;
  game.engine.setInputSource(window.get());
  game.launch(0);
  game.frames(1);
  window->draw(game.scene(), game.adverts);
  gg::gl::Finish();
  ends.frame = phases::Clock::now();
  phases::tell(ends);
  return 0;
}
