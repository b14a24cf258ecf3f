#include "soundboard/soundboard_scene.h"

#include <string>

#include "platform/audio_source.h"
#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/panel.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "shell/menu_manager.h"
#include "shell/sounds/sound_library.h"
#include "shell/ui_build.h"
#include "soundboard/board_extras.h"
#include "soundboard/fart_button_operator.h"
#include "soundboard/page_table.h"
#include "soundboard/spent_look.h"

namespace gg {

namespace {

using F = FartButtonOperator;

// Where things sit on the 1920 x 1080 screen: the page in the middle, the
// back and forward keys at its sides where the thumbs are, the reset under
// it and the way out in the top left corner. The page's own keys are placed
// from the page, so they stay beside it however wide the window.
struct BoardLayout {
  UiRectSettings heading{.anchor = {0.5f, 0.0f}, .offset = {0, 90}, .size = {1100, 120}};
  UiRectSettings page{.anchor = {0.5f, 0.5f}, .offset = {0, 10}, .size = {1480, 720}};
  UiRectSettings pageNumber{.anchor = {0.5f, 0.0f}, .offset = {0, 70}, .size = {520, 104}};
  UiRectSettings reset{.anchor = {0.5f, 1.0f}, .offset = {0, 95}, .size = {460, 110}};
  UiRectSettings back{.anchor = {0.0f, 0.5f}, .offset = {-112, 0}, .size = {170, 320}};
  UiRectSettings forward{.anchor = {1.0f, 0.5f}, .offset = {112, 0}, .size = {170, 320}};
  UiRectSettings exit{.anchor = {0.0f, 0.0f}, .offset = {180, 90}, .size = {300, 120}};
  // The random and stop-all keys flank the reset, under the page.
  UiRectSettings random{.anchor = {0.0f, 1.0f}, .offset = {250, 95}, .size = {400, 110}};
  UiRectSettings stopAll{.anchor = {1.0f, 1.0f}, .offset = {-250, 95}, .size = {400, 110}};
  // The favourites key in the top right corner; a sound key's star on its
  // own top right corner, half off the key, clear of the name.
  UiRectSettings favourites{.anchor = {1.0f, 0.0f}, .offset = {-200, 90}, .size = {320, 120}};
  UiRectSettings star{.anchor = {1.0f, 0.0f}, .offset = {-8, 8}, .size = {60, 60}};
  UiRectSettings favouritesTitle{.anchor = {0.5f, 0.0f}, .offset = {0, 70}, .size = {620, 104}};
  UiRectSettings noFavourites{.offset = {0, 30}, .size = {1200, 120}};
  // The ten sound keys, five to a row, two rows, centred in the page.
  glm::vec2 soundSize{262, 240};
  glm::vec2 soundPitch{288, 270};
  float soundsTop = -60.0f; // centre of the top row, from the page's centre
};

const BoardLayout kLayout;

// Each page in a colour of its own, so a turn is seen at a glance.
const glm::vec4 kPageColours[] = {palette::white, palette::pink, palette::green, palette::yellow, palette::purple};

std::string numbered(const char* stem, int n) { return n == 1 ? stem : stem + std::to_string(n); }

// A big comic key bound to `handler` of `target`.
Object& addKey(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text,
               Component& target, std::string_view handler, ButtonLookSettings look = {}) {
  Object& key = scene.create(std::move(name), parent);
  key.add<UiRect>(rect);
  key.add<Text>(std::move(text));
  key.add<Button>().onPress(target, handler);
  key.add<ButtonLook>(look);
  return key;
}

Object& addKey(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label, float textSize,
               Component& target, std::string_view handler, ButtonLookSettings look = {}) {
  return addKey(scene, std::move(name), parent, rect, TextSettings{.text = std::move(label), .size = textSize}, target,
                handler, look);
}

// A sound key's name: the keys of a page are set at one size, on up to
// three lines before any shrinks, close to the key's edges, as the names
// are long and the keys narrow.
TextSettings soundName(std::string name) {
  return {.text = std::move(name), .size = 46.0f, .maxLines = 3, .margin = {14.0f, 12.0f}, .sharesSize = true};
}

// Where sound key n (1..10) of a page of ten sits, from the page's centre.
UiRectSettings soundKeyRect(int n) {
  const int column = (n - 1) % 5, line = (n - 1) / 5;
  return {.offset = {kLayout.soundPitch.x * float(column - 2), kLayout.soundsTop + kLayout.soundPitch.y * float(line)},
          .size = kLayout.soundSize};
}

// A star in the key's corner, shown while its sound is a favourite.
Object& addStar(Scene& scene, Object& key) {
  Object& star = scene.create("star", &key);
  star.add<UiRect>(kLayout.star);
  star.add<Image>(ImageSettings{.parts = {{.shape = ImageShape::Starburst, .fill = palette::yellow, .outlineWidth = 6.0f, .points = 5, .innerRatio = 0.45f}}});
  star.setActive(false);
  return star;
}

// The favourites page: a panel over the board, with a shade that takes the
// taps around it, a key per starred sound and its own way back.
void addFavouritesPage(Scene& scene, BoardExtras& extras) {
  // The board's own sky hides the board beneath.
  Object& page = addShade(scene, "favourites", palette::sky);
  extras.favouritesPage = &page;

  Object& panel = scene.create("panel", &page);
  panel.add<UiRect>(kLayout.page);
  panel.add<Panel>(PanelSettings{.fill = palette::yellow});
  addLabel(scene, "title", &panel, kLayout.favouritesTitle, {.text = "Favourites", .size = 56.0f})
      .add<Panel>(PanelSettings{.fill = palette::night, .cornerRadius = 24.0f, .shadow = {0.0f, 0.0f}});
  extras.noFavourites = &addLabel(scene, "hint", &panel, kLayout.noFavourites,
                                  {.text = "Hold a sound key to star it", .size = 64.0f, .colour = palette::white});
  for (int k = 1; k <= Favourites::kMost; ++k)
    extras.favouriteKeys[std::size_t(k - 1)] = &addKey(scene, "favourite" + std::to_string(k), &panel, soundKeyRect(k),
                                                       soundName(""), extras, "PlayFavourite" + std::to_string(k),
                                                       {.released = palette::pink});
  for (Object* key : extras.favouriteKeys) key->get<Button>()->pressOnDown();
  // Named as the scene's back control, so Escape and the back key leave
  // the favourites before they leave the board.
  UiRectSettings way = kLayout.exit;
  addKey(scene, "back", &page, way, "Board", 56.0f, extras, "HideFavourites", {.released = palette::red});
  page.setActive(false);
}

// The random, stop-all and favourites keys, placed by page 1's panel: every
// page has the same place.
void addExtras(Scene& scene, F& board, const std::vector<Object*>& soundKeys) {
  auto& extras = scene.create("boardExtras").add<BoardExtras>();
  extras.sounds = board.fartsAll;
  for (Object* key : soundKeys) {
    extras.stars.push_back(&addStar(scene, *key));
    const int index = int(extras.stars.size()) - 1;
    key->get<Button>()->onLongPress([&extras, index] { extras.star(index); });
    key->get<Button>()->pressOnDown();
  }
  Object& extraSound = scene.create("extraSound");
  extras.extraSound = &extraSound.add<AudioSource>(AudioSourceSettings{.playOnActivate = false});
  const auto underPage = [&](UiRectSettings rect) {
    rect.anchorTo = board.page1;
    return rect;
  };
  addKey(scene, "randomFart", nullptr, underPage(kLayout.random), "Random!", 52.0f, extras, "PlayRandom",
         {.released = palette::green})
      .get<Button>()
      ->pressOnDown();
  addKey(scene, "stopAll", nullptr, underPage(kLayout.stopAll), "Stop all", 52.0f, extras, "StopAll",
         {.released = palette::purple});
  addKey(scene, "favouritesKey", nullptr, kLayout.favourites, "Favourites", 52.0f, extras, "ShowFavourites",
         {.released = palette::yellow});
  addFavouritesPage(scene, extras);
}

} // namespace

void buildSoundboard(Scene& scene) {
  MenuManager& menu = addMenuManager(scene);
  F& board = scene.create("fartButtonOperator").add<F>();

  board.over100farts = &addLabel(scene, "over100farts", nullptr, kLayout.heading,
                                 {.text = "100 FARTS!", .size = 96.0f, .colour = palette::yellow});

  // The sound objects sit apart from the pages: hiding a page must neither
  // cut a sound off nor let showing it again replay it.
  Object& sounds = scene.create("sounds");
  for (int i = 0; i < F::kPages * F::kSoundsPerPage; ++i) {
    Object& sound = scene.create("fartsAll[" + std::to_string(i) + "]", &sounds);
    sound.add<AudioSource>(AudioSourceSettings{.clip = gg::sounds(scene).soundboard(i).clip});
    sound.setActive(false);
    board.fartsAll.push_back(&sound);
  }

  std::vector<Object*> soundKeys; // in the order of fartsAll
  for (int p = 1; p <= F::kPages; ++p) {
    const Page& row = pageRow(p);
    Object& panel = scene.create("page" + std::to_string(p));
    panel.add<UiRect>(kLayout.page);
    panel.add<Panel>(PanelSettings{.fill = kPageColours[(p - 1) % std::size(kPageColours)]});
    board.*row.panel = &panel;
    // The first view is page 1 with its reset, its forward key and goBack.
    panel.setActive(p == 1);
    // The page number on an ink tab of its own reads on every page colour.
    addLabel(scene, "number", &panel, kLayout.pageNumber, {.text = "Page " + std::to_string(p) + " of 10", .size = 56.0f})
        .add<Panel>(PanelSettings{.fill = palette::night, .cornerRadius = 24.0f, .shadow = {0.0f, 0.0f}});
    for (int n = 1; n <= F::kSoundsPerPage; ++n) {
      const UiRectSettings rect = soundKeyRect(n);
      const int index = F::kSoundsPerPage * (p - 1) + n - 1;
      Object& key = addKey(scene, "sound" + std::to_string(n), &panel, rect,
                           soundName(std::string(gg::sounds(scene).soundboard(index).name)), board,
                           "PlayP" + std::to_string(p) + "A" + std::to_string(n));
      key.add<SpentLook>(SpentLookSettings{.sound = board.fartsAll[std::size_t(index)]});
      soundKeys.push_back(&key);
    }

    const auto besidePage = [&](UiRectSettings rect) {
      rect.anchorTo = &panel;
      return rect;
    };
    const auto wire = [&](Page::Field field, Object& control) {
      control.setActive(p == 1);
      board.*field = &control;
    };
    wire(row.reset, addKey(scene, "page" + std::to_string(p) + "reset", nullptr, besidePage(kLayout.reset), "Reset page", 52.0f,
                           board, "ResetPage" + std::to_string(p), {.released = palette::blue}));
    if (row.forward)
      wire(row.forward, addKey(scene, numbered("next", p), nullptr, besidePage(kLayout.forward), ">", 120.0f, board,
                               "NextPG" + std::to_string(p + 1)));
    // Page 1's back slot is goBack, built below with exitMenu.
    if (p > 1)
      wire(row.back, addKey(scene, numbered("prev", p - 1), nullptr, besidePage(kLayout.back), "<", 120.0f, board,
                            "PrevPG" + std::to_string(p)));
  }

  // Page 1's way out and the later pages' share a corner; both lead to the
  // main menu, so both say so.
  board.goBack = &addKey(scene, "goBack", nullptr, kLayout.exit, "Menu", 56.0f, menu, "LoadMainMenu",
                         {.released = palette::red});
  board.exitMenu = &addKey(scene, "exitMenu", nullptr, kLayout.exit, "Menu", 56.0f, menu, "LoadMainMenu",
                           {.released = palette::red});
  board.exitMenu->setActive(false);

  addExtras(scene, board, soundKeys);
  addLoadingOverlay(scene, menu);
}

} // namespace gg
