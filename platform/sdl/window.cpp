#include "platform/sdl/window.h"

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include "platform/adverts.h"
#include "platform/diagnostics.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/png_writer.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"

namespace gg {

namespace {

// Asks for one kind of context; false when the driver has none of it.
SDL_GLContext makeContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

// Whether SDL_VIDEODRIVER names a driver: then whoever set it chose where
// the window goes, even if that is nowhere to be seen.
bool driverChosen() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

bool noDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Checked before SDL tries, so a missing display costs one line rather
  // than complaints from each windowing library SDL probes.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
#else
  return false;
#endif
}

const char* const kNoDisplay =
    "no display to open a window on; to play without one, run a script: ./run play --headless --script "
    "tests/scripts/menu_to_select.gg";

// The window with the depth buffer the 3D view needs. Its framebuffer is
// never multisampled: whether that pays is known only once the context
// tells whose renderer it is, and then the renderer makes a picture of its
// own.
SDL_Window* createWindow(const WindowSettings& settings) {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#if defined(__EMSCRIPTEN__)
  // In a browser the canvas smooths its own edges (the browser resolves it
  // as it composites the page), and its renderer's name is hidden, so it
  // cannot be told whether a picture of our own would pay. From two pixels
  // per CSS pixel up (the page caps the canvas there) an edge's steps are
  // too fine to see, and four samples of each would only cost a phone's GPU.
  const bool dense = emscripten_get_device_pixel_ratio() >= 2.0;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, dense ? 0 : 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, dense ? 0 : 4);
#else
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
#endif
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                          settings.size.y, flags);
}

// Makes the context, OpenGL 3.3 core or else GLES 3.0; sets `gles` to which.
SDL_GLContext makeAnyContext(SDL_Window* window, bool& gles) {
#if defined(__EMSCRIPTEN__)
  // A browser has WebGL 2, which is GLES 3.0 and nothing else.
  gles = true;
  return makeContext(window, true);
#endif
  gles = false;
  if (SDL_GLContext context = makeContext(window, false)) return context;
  gles = true;
  return makeContext(window, true);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
  if (!settings.offscreen && !driverChosen() && noDisplay()) {
    diagnostic(kNoDisplay);
    return nullptr;
  }
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touch and mouse each report themselves; neither is dressed up as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    diagnostic(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  // SDL falls back to drawing nowhere when it finds no display; a player
  // asking for a window must hear that instead.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool nowhere = driver == "offscreen" || driver == "dummy";
  if (!settings.offscreen && !driverChosen() && nowhere) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    diagnostic(kNoDisplay);
    return nullptr;
  }
  std::unique_ptr<Window> self(new Window());
  self->offscreen_ = settings.offscreen || nowhere;
  using clock = std::chrono::steady_clock;
  bool gles = false;
  self->window_ = createWindow(settings);
  self->opening_.window = clock::now();
  if (self->window_) self->context_ = makeAnyContext(self->window_, gles);
  self->opening_.context = clock::now();
  if (!self->window_) {
    diagnostic(std::string("cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  if (!self->context_) {
    diagnostic(std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError());
    return nullptr;
  }
  if (!gl::load(&SDL_GL_GetProcAddress)) return nullptr;
  SDL_GL_SetSwapInterval(settings.vsync && !settings.offscreen ? 1 : 0);
#if defined(__EMSCRIPTEN__)
  const int samples = 0; // the canvas's own (see createWindow)
#else
  const auto* rendererName = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  const bool software = !rendererName || isSoftwareRenderer(rendererName);
  const int samples = settings.samples.value_or(self->offscreen_ || software ? 0 : 4);
#endif
  self->renderer_ = Renderer::create(gles, samples, settings.programs);
  if (!self->renderer_) return nullptr;
  self->opening_.renderer = clock::now();
  return self;
}

#if defined(__EMSCRIPTEN__)
// tools/web/page_library.js: calls `call(data)` as soon as the page's event
// handler that is running now has returned.
extern "C" void gg_after_event(void (*call)(void*), void* data);

void Window::takePressesAtOnce(std::function<void()> take) {
  if (!takePresses_) SDL_AddEventWatch(&Window::watch, this);
  takePresses_ = std::move(take);
}

int Window::watch(void* window, SDL_Event* event) {
  auto* self = static_cast<Window*>(window);
  const bool down = event->type == SDL_FINGERDOWN ||
                    (event->type == SDL_MOUSEBUTTONDOWN && event->button.which != SDL_TOUCH_MOUSEID);
  // SDL queues the event after its watchers have seen it.
  if (down && !self->pressAwaited_) {
    self->pressAwaited_ = true;
    gg_after_event(&Window::pressArrived, self);
  }
  return 0;
}

void Window::pressArrived(void* window) {
  auto* self = static_cast<Window*>(window);
  self->pressAwaited_ = false;
  if (self->takePresses_) self->takePresses_();
}
#else
void Window::takePressesAtOnce(std::function<void()>) {}
#endif

Window::~Window() {
#if defined(__EMSCRIPTEN__)
  if (takePresses_) SDL_DelEventWatch(&Window::watch, this);
#endif
  makeCurrent();
  renderer_.reset(); // its GL objects go while the context still exists
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::pixels() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::vec2 Window::toReference(glm::vec2 windowPoint) const {
  // Events come in window points, which differ from pixels on dense screens.
  glm::ivec2 points{0};
  SDL_GetWindowSize(window_, &points.x, &points.y);
  const glm::ivec2 size = pixels();
  if (points.x <= 0 || points.y <= 0 || size.x <= 0 || size.y <= 0) return {0.0f, 0.0f};
  return windowPoint / glm::vec2(points) * Layout(size).screenSize();
}

void Window::pointerDown(Scene& scene, glm::vec2 reference, uint32_t atMs) {
  if (pixels().x <= 0) return scene.engine().services().input.queuePress(reference);
  const Layout layout(pixels());
  scene.engine().services().input.queuePress(reference, layout.screenSize());
  presses_.down(scene, layout, reference, atMs);
}

void Window::pointerUp(Scene& scene, glm::vec2 reference, uint32_t atMs) {
  scene.engine().services().input.moveTo(reference);
  if (pixels().x > 0) presses_.up(scene, Layout(pixels()), reference, atMs);
}

void Window::poll(Scene& scene) {
  Input& input = scene.engine().services().input;
  glm::ivec2 points{0};
  SDL_GetWindowSize(window_, &points.x, &points.y);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (quitEvent(event)) continue;
    switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) presses_.cancel();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) input.moveTo(toReference({event.motion.x, event.motion.y}));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        pointerDown(scene, toReference({event.button.x, event.button.y}), event.common.timestamp);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        pointerUp(scene, toReference({event.button.x, event.button.y}), event.common.timestamp);
      break;
    // Fingers report 0..1 across the window. Only the first finger down is
    // the pointer; others are ignored until it lifts.
    case SDL_FINGERDOWN:
      if (primaryFinger_ >= 0) break;
      primaryFinger_ = event.tfinger.fingerId;
      pointerDown(scene, toReference(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(points)), event.common.timestamp);
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId == primaryFinger_)
        input.moveTo(toReference(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(points)));
      break;
    case SDL_FINGERUP:
      if (event.tfinger.fingerId != primaryFinger_) break;
      primaryFinger_ = -1;
      pointerUp(scene, toReference(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(points)), event.common.timestamp);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        if (Button* back = backControl(scene)) back->press();
      break;
    default: break;
    }
  }
}

void Window::draw(Scene& scene, const Adverts& adverts) {
  const auto showing = adverts.onScreen();
  if (!showing) return draw(scene, nullptr);
  const AdvertCard card{.rewarded = showing->kind == AdKind::Rewarded,
                        .secondsLeft = showing->secondsLeft,
                        .closable = showing->canClose};
  draw(scene, &card);
}

bool Window::quitEvent(const SDL_Event& event) {
  if (event.type != SDL_QUIT && event.type != SDL_APP_TERMINATING) return false;
  closeRequested_ = true;
  return true;
}

void Window::forgetPresses() {
  presses_.cancel();
  primaryFinger_ = -1;
}

void Window::pollCovered(Adverts& adverts) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (quitEvent(event)) continue;
    glm::vec2 at{0.0f};
    switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Scancode key = event.key.keysym.scancode;
      if (event.key.repeat || (key != SDL_SCANCODE_ESCAPE && key != SDL_SCANCODE_AC_BACK)) continue;
      // The back key does what the close control does, and only when it may.
      const auto showing = adverts.onScreen();
      if (showing && showing->canClose) adverts.close();
      continue;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) continue;
      at = toReference({event.button.x, event.button.y});
      break;
    case SDL_FINGERUP: {
      glm::ivec2 points{0};
      SDL_GetWindowSize(window_, &points.x, &points.y);
      at = toReference(glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(points));
      break;
    }
    default: continue;
    }
    if (pixels().x > 0 && advertCloseControl(Layout(pixels())).contains(at)) adverts.close();
  }
  // A finger or button held when the advert came up belongs to no tap now.
  forgetPresses();
}

void Window::pollTurned() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) quitEvent(event);
  forgetPresses();
}

void Window::makeCurrent() const {
  // Another window (a second one opened and closed meanwhile) may have left
  // its own context current, or none at all.
  if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::draw(Scene& scene, const AdvertCard* card) {
  makeCurrent();
  const glm::ivec2 size = pixels();
  renderer_->draw(scene, size, presses_.shown(scene), card, {.muted = muted_, .turnPhone = portrait(size), .notice = notice_});
  presses_.frameDrawn();
  SDL_GL_SwapWindow(window_);
}

void Window::finish() const {
  makeCurrent();
  gl::Finish();
}

bool Window::saveScreenshot(const std::filesystem::path& png) const {
  if (!offscreen_) {
    diagnostic("screenshots are taken off screen (--headless); a window on a display has handed its picture over");
    return false;
  }
  glm::ivec2 size{0};
  makeCurrent();
  const std::vector<uint8_t> rgba = renderer_->readPixels(size);
  if (rgba.empty()) {
    diagnostic("no frame has been drawn yet, so there is no screenshot to save");
    return false;
  }
  return writePng(png, size.x, size.y, rgba);
}

} // namespace gg
