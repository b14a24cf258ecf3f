#pragma once
// Where the window's own pictures sit over the game: the test advert card,
// the turn-your-phone screen and the muted-speaker badge. They are laid out
// inside the 1920 x 1080 reference area, which every window shows whole, so
// they fit any window.
#include <array>

#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace gg {

struct AdvertCardLayout {
  ScreenRect panel;     // the white card
  ScreenRect burst;     // the "TEST ADVERT" burst across its top edge
  ScreenRect kind;      // interstitial or rewarded
  ScreenRect body;      // what a test advert is
  ScreenRect countdown; // seconds left
  ScreenRect close;     // the close (or skip) control
  // The parts that carry words and must keep clear of one another.
  std::array<ScreenRect, 5> labelled() const { return {burst, kind, body, countdown, close}; }
};
AdvertCardLayout advertCardLayout(const Layout& layout);

// The card's words; the kind, the countdown and the close control's are set
// as the advert runs.
struct AdvertCardText {
  TextSettings title{.text = "TEST ADVERT", .size = 84.0f};
  TextSettings kind{.size = 64.0f, .colour = palette::ink, .outline = palette::white};
  TextSettings body{.text = "This is a test advert. No real advert is shown in test mode.", .size = 48.0f,
                    .colour = palette::ink, .outline = palette::white};
  TextSettings countdown{.size = 56.0f, .colour = palette::red, .outline = palette::white};
  TextSettings close{.size = 56.0f};
};
// The title's words keep inside the burst's spikes.
inline ScreenRect burstTitleBox(const ScreenRect& burst) {
  return {burst.min + burst.size * 0.18f, burst.size * 0.64f};
}

// Where the advert card's close (or skip) control sits on screen.
inline ScreenRect advertCloseControl(const Layout& layout) { return advertCardLayout(layout).close; }

struct TurnScreenLayout {
  ScreenRect phone;   // a phone lying on its side
  ScreenRect title;   // "Turn your phone"
  ScreenRect message; // why
};
TurnScreenLayout turnScreenLayout(const Layout& layout);
struct TurnScreenText {
  TextSettings title{.text = "Turn your phone", .size = 190.0f, .colour = palette::yellow};
  TextSettings message{.text = "Gas Giants plays sideways. The game waits for you.", .size = 84.0f};
};

// Whether a window of `pixels` stands upright: the game is played sideways.
inline bool portrait(glm::ivec2 pixels) { return pixels.y > pixels.x; }

// The muted-speaker badge in the bottom left corner.
ScreenRect mutedBadge(const Layout& layout);

// The save notice's box, across the top of the screen, and its words.
ScreenRect saveNoticeBox(const Layout& layout);
struct SaveNoticeText {
  TextSettings words{.size = 56.0f};
};

} // namespace gg
