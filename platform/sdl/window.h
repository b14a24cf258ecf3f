#pragma once
// The game's window: SDL2 gives the window, the GL context and the events;
// the renderer draws into it. It is the engine's input source: mouse and
// touch become the pointer state the game reads and presses of on-screen
// buttons (press and release on the same button), and Escape or the phone's
// back key presses the scene's back control (see press_tracker.h).
//
// Off screen (SDL's offscreen driver with Mesa) it needs no display at all,
// for screenshots and measurements.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/press_tracker.h"

struct SDL_Window;
union SDL_Event;

namespace gg {

class Adverts;
class Scene;

struct WindowSettings {
  glm::ivec2 size{1280, 720}; // landscape 16:9; the player may resize it
  bool offscreen = false;     // draw without a display (no events arrive)
  bool vsync = true;          // ignored off screen, which never waits
  // Multisampling of the picture. Unset: 4 where a graphics card draws on a
  // display; none off screen, where nobody looks at the edges, and none on
  // a software renderer, which pays for it with twice the cost of a frame.
  std::optional<int> samples{};
  std::string title = "Gas Giants";
  // Where the renderer keeps its built shader programs between starts, so
  // that a later start loads them rather than compiling; empty builds them
  // every start.
  std::filesystem::path programs{};
};

class Window final : public InputSource {
public:
  // Opens the window and its GL context (OpenGL 3.3 core, or GLES 3.0 where
  // that is what the system has). nullptr, after one diagnostic line, when
  // there is no display or no usable GL. A driver named in SDL_VIDEODRIVER
  // is taken as asked for, even the offscreen one.
  static std::unique_ptr<Window> open(const WindowSettings& settings);
  ~Window() override;

  // Takes this frame's events: pointer position and presses into the
  // engine's Input, taps onto the scene's buttons, Escape / back onto its
  // back control, the close box into closeRequested().
  void poll(Scene& scene) override;
  // While an advert covers the game: takes the window's events, of which
  // only a tap on the card's close (or skip) control, Escape or the phone's
  // back key (once the advert may be closed) and quitting count.
  void pollCovered(Adverts& adverts);
  // While the window stands upright and the game waits for the phone to be
  // turned: takes the window's events, of which only quitting counts.
  void pollTurned();
  // The window stands upright: the turn-your-phone screen covers the game.
  bool turned() const { return portrait(pixels()); }
  // Forgets any press in progress and any tap's flash: the scene that had
  // them is being replaced.
  void forgetPresses();
  // No sound device is open: a muted-speaker badge shows in a corner.
  void setMuted(bool muted) { muted_ = muted; }
  // The save notice's words over the top of the screen; empty: none.
  void setNotice(std::string_view words) { notice_ = words; }
  // In a browser a finger (or the mouse button) goes down between two
  // frames, as the page hears it: `take` is called then, once the event is
  // queued, so the game can poll at once and a control that sounds on
  // touch-down sounds with the touch rather than a frame later. Natively
  // events come only as the frame polls, and it is never called.
  void takePressesAtOnce(std::function<void()> take);
  // The player closed the window (or the system asked the app to quit).
  bool closeRequested() const { return closeRequested_; }

  // Draws one frame of `scene` with the advert card on top while an advert
  // shows, and presents it.
  void draw(Scene& scene, const Adverts& adverts);
  // The same with the card given directly (nullptr: none).
  void draw(Scene& scene, const AdvertCard* card);

  // Waits until the GL has finished drawing all it was handed: the frame is
  // then in the picture (for the start-up measurement).
  void finish() const;

  // Writes the last frame drawn as a PNG; false, with a diagnostic, when
  // nothing was drawn yet, the file cannot be written, or the window is on a
  // display (presenting there gives the picture away; screenshots are taken
  // off screen).
  bool saveScreenshot(const std::filesystem::path& png) const;

  // Drawable size in pixels.
  glm::ivec2 pixels() const;

  // When each step of opening ended, for the start-up measurements: the
  // window, its GL context, and the renderer with its shaders built.
  struct Opening {
    std::chrono::steady_clock::time_point window, context, renderer;
  };
  const Opening& opening() const { return opening_; }
  const Renderer& renderer() const { return *renderer_; }

private:
  Window() = default;
  // Every GL call of this window goes to its own context.
  void makeCurrent() const;
  glm::vec2 toReference(glm::vec2 windowPoint) const;
  // Takes a quit request from `event`; true when it was one.
  bool quitEvent(const SDL_Event& event);
  // atMs: the event's time, so a long press is told from a tap.
  void pointerDown(Scene& scene, glm::vec2 reference, uint32_t atMs);
  void pointerUp(Scene& scene, glm::vec2 reference, uint32_t atMs);
  // SDL's watch on every event as it is queued: a press arriving asks for
  // takePressesAtOnce()'s call when the page's handler is done.
  static int watch(void* window, SDL_Event* event);
  static void pressArrived(void* window);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  PressTracker presses_;
  long long primaryFinger_ = -1; // the finger that is the pointer; -1: none down
  bool closeRequested_ = false;
  bool muted_ = false;
  std::string notice_;
  bool offscreen_ = false; // drawing nowhere to be seen: presenting keeps the picture
  Opening opening_;
  std::function<void()> takePresses_;
  bool pressAwaited_ = false; // a call is asked for and has not come yet
};

} // namespace gg
