// The advert card's close control, tapped in the window while the advert
// covers the game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/adverts/local_adverts.h"
#include "platform/gl/renderer.h"
#include "platform/random.h"
#include "platform/sdl/window.h"
#include "platform/ui/layout.h"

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

TEST(AdvertCard, ItsCloseControlEndsTheAdvertOnceItMayBeClosed) {
  auto window = Window::open({.size = kWindow, .offscreen = true});
  ASSERT_TRUE(window);
  Random random(1);
  LocalAdverts adverts(AdSettings{.mode = AdMode::Ready, .waitForClose = true}, random);
  adverts.initialize("1234567", false);
  ASSERT_TRUE(adverts.isReady("video"));
  adverts.show(*adverts.content("video"));
  ASSERT_TRUE(adverts.covering());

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
