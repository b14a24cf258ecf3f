#pragma once
// The game played in an off-screen window, frame by frame as the app plays
// it, with taps given as the window's own mouse events.
#include <memory>

#include <SDL2/SDL.h>

#include "app/scene_table.h"
#include "app/windowed_loop.h"
#include "platform/audio.h"
#include "platform/sdl/window.h"
#include "platform/ui/layout.h"
#include "tests/harness.h"

namespace gg::test {

// A mouse click at a pixel of the window, down and up in one frame.
inline void clickAtPixel(glm::vec2 at) {
  for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(at.x);
    event.button.y = int(at.y);
    SDL_PushEvent(&event);
  }
}

// The same at a point of the reference screen.
inline void clickAt(const Layout& layout, glm::vec2 reference) { clickAtPixel(layout.toWindow(reference)); }

// Sound that reaches a device, or not, as the test says.
struct Speaker final : Audio {
  bool open = false;
  VoiceId play(const ClipRef&, const VoiceSettings&) override { return 1; }
  void stop(VoiceId) override {}
  void stopAt(VoiceId, double) override {}
  void setLoop(VoiceId, bool) override {}
  bool isPlaying(VoiceId) const override { return false; }
  double position(VoiceId) const override { return 0.0; }
  double clock() const override { return 0.0; }
  bool audible() const override { return open; }
};

// Scene `scene` of the game in a window of `size` pixels.
struct Play {
  std::unique_ptr<Window> window;
  Harness h{gameScenes()};
  Speaker speaker;
  explicit Play(glm::ivec2 size, int scene) : window(Window::open({.size = size, .offscreen = true, .samples = 0})) {
    h.launch(scene);
    if (window) h.engine.setInputSource(window.get());
  }
  ~Play() { h.engine.setInputSource(nullptr); }
  // Frames as the app plays them: the window's events, the game, the picture.
  void frames(int count, Adverts* adverts = nullptr) {
    for (int i = 0; i < count; ++i)
      playFrame(*window, h.engine, adverts ? *adverts : h.adverts, speaker, kFrame);
  }
  Layout layout() const { return Layout(window->pixels()); }
  ScreenRect rectOf(const char* name) { return layout().rectOf(h.object(name)); }
};

} // namespace gg::test
