// The game's side of the start-up measurement: opens the game window, builds
// the main menu, runs and draws its first frame, and exits. Once the frame
// is done it writes one byte to file descriptor 3 when that is open, so a
// measuring parent can tell the first frame from the exit.
//   first_menu_frame [SAMPLES]   multisampling (default: the window's own
//                                choice, as in the game)
#include <cstdlib>
#include <optional>

#include <GL/glcorearb.h>
#include <unistd.h>

#include "platform/gl/gl_api.h"
#include "platform/sdl/window.h"
#include "shell/scene_table.h"
#include "shell/sounds/sound_library.h"
#include "tests/harness.h"

int main(int argc, char** argv) {
  const std::optional<int> samples = argc > 1 ? std::optional(std::atoi(argv[1])) : std::nullopt;
  // As the game does: the sounds start rendering while the window opens.
  gg::renderSoundsInBackground();
  auto window = gg::Window::open({.size = {1920, 1080}, .vsync = false, .samples = samples});
  if (!window) return 1;
  gg::test::Harness game{gg::gameScenes()};
  game.engine.setInputSource(window.get());
  game.launch(0);
  game.frames(1);
  window->draw(game.scene(), game.adverts);
  gg::gl::Finish();
  [[maybe_unused]] const ssize_t told = write(3, "F", 1);
  return 0;
}
