// The soundboard's extras: stars kept in order and across runs, and the
// favourites page laid out and drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_table.h"
#include "platform/render/palette.h"
#include "platform/sdl/press_tracker.h"
#include "platform/sdl/window.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "shell/scene_index.h"
#include "soundboard/favourites.h"
#include "tests/harness.h"
#include "tests/render/picture_checks.h"
#include "tests/render/png_reader.h"
#include "tests/screen_check.h"

namespace gg {
namespace {

// Checks the favourites first as a plain list over a memory store, then as a page of the
// soundboard scene. A long press on a key stars its sound, favouritesKey opens the page of starred
// sounds, and a back key closes it. Each toggle goes straight to the store, so a second Favourites
// loaded from the same store must give the same order.
TEST(Favourites, KeepTheOrderOfStarringAndOutliveTheRun) {
  MemoryStore store;
  Favourites stars;
  stars.load(store, 100);
  // Sounds 42, 7 and 99 are starred, the second 7 takes its star off, 0 is starred, and the last 7
  // stars it again at the end: 42, 99, 0, 7. Sound 0 counts like any other.
  for (int sound : {42, 7, 99, 7, 0, 7}) stars.toggle(store, sound);
  EXPECT_EQ(stars.inOrder(), (std::vector<int>{42, 99, 0, 7}));
  Favourites again;
  again.load(store, 100);
  EXPECT_EQ(again.inOrder(), stars.inOrder());
  // A star given after the reload still goes last.
  again.toggle(store, 5);
  EXPECT_EQ(again.inOrder().back(), 5);
}

TEST(Favourites, APageFullRefusesMoreAndDamagedRowsAreNoStars) {
  MemoryStore store;
  // A negative value is no star. The 2 under star8 is one, even though no other row holds a 1, so
  // gaps in the numbers do no harm.
  store.writeSetting("star3", -4);
  store.writeSetting("star8", 2);
  Favourites stars;
  stars.load(store, 100);
  EXPECT_EQ(stars.inOrder(), (std::vector<int>{8}));
  // The assertion also ends the loop: after a refused star the size would stop growing. Star 8 is
  // already there, so the loop ends at sound kMost + 8, and 60 is still free as long as kMost is
  // 51 or less.
  for (int sound = 10; stars.inOrder().size() < Favourites::kMost; ++sound) ASSERT_TRUE(stars.toggle(store, sound));
  // A refusal returns false and must leave the sound without a star.
  EXPECT_FALSE(stars.toggle(store, 60));
  EXPECT_FALSE(stars.starred(60));
  EXPECT_TRUE(stars.toggle(store, 8)) << "a star can always come off";
}

TEST(FavouritesPage, WordsFitKeysKeepClearAndTheBackKeyLeavesIt) {
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  // Stars all ten keys of page 1, so the favourites page is measured with ten keys on it.
  for (int n = 1; n <= 10; ++n) ASSERT_TRUE(h.object(("page1/sound" + std::to_string(n)).c_str()).get<Button>()->longPress());
  ASSERT_TRUE(h.object("favouritesKey").get<Button>()->press());
  h.frames(1);
  for (glm::ivec2 window : test::kLandscapeWindows) {
    SCOPED_TRACE(test::describe(window));
    const Layout layout(window);
    const auto spilt = test::unreadableLabels(h.scene(), layout);
    EXPECT_TRUE(spilt.empty()) << "labels a player cannot read:" << test::joined(spilt);
    const auto crowded = test::crowdedWithin(h.scene(), layout, "favourites", {"favourites/panel/title"});
    EXPECT_TRUE(crowded.empty()) << "parts crowd each other:" << test::joined(crowded);
  }
  // With the page open its own back key comes before the board's goBack, which takes over again
  // once the page is closed.
  EXPECT_EQ(backControl(h.scene()), h.object("favourites/back").get<Button>());
  backControl(h.scene())->press();
  EXPECT_FALSE(h.object("favourites").activeInScene());
  EXPECT_EQ(backControl(h.scene()), h.object("goBack").get<Button>());
}

TEST(Stars, NoStarCoversItsKeysName) {
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  for (int page = 1; page <= 10; ++page)
    for (int n = 1; n <= 10; ++n) {
      const std::string key = "page" + std::to_string(page) + "/sound" + std::to_string(n);
      // The scene opens with only page 1 showing, so each page is switched on directly. No turn is
      // made, so pages already visited stay on.
      h.object(("page" + std::to_string(page)).c_str()).setActive(true);
      for (glm::ivec2 window : test::kLandscapeWindows) {
        const Layout layout(window);
        const ScreenRect star = layout.rectOf(h.object((key + "/star").c_str()));
        // The star lies on its key, so it is compared with the lettering and not with the whole
        // key.
        const ScreenRect name = test::letteringOf(h.object(key.c_str()), layout);
        EXPECT_FALSE(test::overlap(star, name))
            << key << " (" << h.object(key.c_str()).get<Text>()->text() << ") at " << test::describe(window);
      }
    }
}

TEST(FavouritesPicture, ThePageShowsAKeyPerStar) {
  constexpr glm::ivec2 kPicture{960, 540};
  const auto window = Window::open({.size = kPicture, .offscreen = true});
  if (!window) GTEST_SKIP() << "no off-screen drawing in this build";
  test::Harness h{gameScenes()};
  h.launch(scenes::Soundboard);
  // The stars are given out of board order, and each long press must be accepted.
  for (const char* key : {"page1/sound4", "page1/sound2", "page1/sound9"})
    ASSERT_TRUE(h.object(key).get<Button>()->longPress());
  ASSERT_TRUE(h.object("favouritesKey").get<Button>()->press());
  h.frames(1);
  window->draw(h.scene(), static_cast<const AdvertCard*>(nullptr));
  const auto png = test::picturePath("gg_favourites.png");
  ASSERT_TRUE(window->saveScreenshot(png));
  const auto picture = test::readStoredPng(png);
  ASSERT_EQ(picture.size, kPicture);
  // At half size a key is about 130 x 120 pixels: three pink keys on the
  // yellow page, and none of the board's orange keys through it.
  constexpr int kKeyPixels = 100 * 100;
  EXPECT_GT(test::pixelsNear(picture.rgba, palette::pink), 3 * kKeyPixels);
  // Three keys of 130 x 120 cover about 46800 pixels, between the floor of 30000 and this limit of
  // 50000. A fourth key would bring them to about 62400.
  EXPECT_LT(test::pixelsNear(picture.rgba, palette::pink), 5 * kKeyPixels);
  EXPECT_GT(test::pixelsNear(picture.rgba, palette::yellow), 300 * 200) << "the favourites page is missing";
  // One key of the board, at about 15600 pixels, would already break this limit.
  EXPECT_LT(test::pixelsNear(picture.rgba, palette::orange), kKeyPixels) << "the board shows through";
}

} // namespace
} // namespace gg
