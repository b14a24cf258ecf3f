// The advert card's close control, tapped in the window while the advert
// covers the game, and the back keys that do the same.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/adverts/local_adverts.h"
#include "platform/gl/renderer.h"
#include "platform/random.h"
#include "platform/sdl/window.h"
#include "platform/ui/layout.h"
#include "platform/ui/overlay_layout.h"

namespace gg {
namespace {

constexpr glm::ivec2 kWindow{960, 540};

// A left-button release at a point of the 1920 x 1080 reference screen.
void releaseAt(glm::vec2 reference) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = int(reference.x * kWindow.x / 1920.0f);
  event.button.y = int(reference.y * kWindow.y / 1080.0f);
  SDL_PushEvent(&event);
}

// An interstitial on screen, its close control not yet enabled.
struct ShownInterstitial {
  Random random{1};
  LocalAdverts adverts{AdSettings{.mode = AdMode::Ready, .waitForClose = true}, random};
  ShownInterstitial() {
    adverts.initialize("1234567", false);
    EXPECT_TRUE(adverts.isReady("video"));
    adverts.show(*adverts.content("video"));
    EXPECT_TRUE(adverts.covering());
  }
};

// A key going down, as SDL reports it from the keyboard or a phone's keys.
void pressKey(SDL_Scancode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&event);
}

TEST(AdvertCard, EscapeAndTheBackKeyCloseItOnlyOnceItMayBeClosed) {
  auto window = Window::open({.size = kWindow, .offscreen = true, .samples = 0});
  ASSERT_TRUE(window);
  for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    ShownInterstitial shown;
    LocalAdverts& adverts = shown.adverts;
    pressKey(key); // too early: an interstitial runs its 5 s first
    window->pollCovered(adverts);
    EXPECT_TRUE(adverts.covering());
    adverts.tick(5.5);
    pressKey(SDL_SCANCODE_SPACE);
    window->pollCovered(adverts);
    EXPECT_TRUE(adverts.covering()) << "only the back keys close it";
    pressKey(key);
    window->pollCovered(adverts);
    EXPECT_FALSE(adverts.covering());
    EXPECT_EQ(adverts.counts("video").finished, 1);
  }
}

TEST(AdvertCard, ItsCloseControlEndsTheAdvertOnceItMayBeClosed) {
  auto window = Window::open({.size = kWindow, .offscreen = true});
  ASSERT_TRUE(window);
  ShownInterstitial shown;
  LocalAdverts& adverts = shown.adverts;

  const glm::vec2 close = advertCloseControl(Layout(kWindow)).centre();
  releaseAt({200, 900}); // anywhere else on the card
  releaseAt(close);      // too early: an interstitial runs its 5 s first
  window->pollCovered(adverts);
  EXPECT_TRUE(adverts.covering());

  adverts.tick(5.5);
  releaseAt({200, 900});
  window->pollCovered(adverts);
  EXPECT_TRUE(adverts.covering()) << "only the close control closes it";
  releaseAt(close);
  window->pollCovered(adverts);
  EXPECT_FALSE(adverts.covering());
  EXPECT_EQ(adverts.counts("video").finished, 1);
}

} // namespace
} // namespace gg
