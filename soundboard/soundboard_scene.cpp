#include "soundboard/soundboard_scene.h"

#include <string>

#include "platform/audio_source.h"
#include "platform/render/button_look.h"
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
Object& addKey(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label, float textSize,
               Component& target, std::string_view handler, ButtonLookSettings look = {}) {
  Object& key = scene.create(std::move(name), parent);
  key.add<UiRect>(rect);
  key.add<Text>(TextSettings{.text = std::move(label), .size = textSize});
  key.add<Button>().onPress(target, handler);
  key.add<ButtonLook>(look);
  return key;
}

// The random and stop-all keys, placed by page 1's panel: every page has the
// same place.
void addExtras(Scene& scene, F& board) {
  auto& extras = scene.create("boardExtras").add<BoardExtras>();
  extras.sounds = board.fartsAll;
  Object& randomSound = scene.create("randomSound");
  extras.randomSound = &randomSound.add<AudioSource>(AudioSourceSettings{.playOnActivate = false});
  const auto underPage = [&](UiRectSettings rect) {
    rect.anchorTo = board.page1;
    return rect;
  };
  addKey(scene, "randomFart", nullptr, underPage(kLayout.random), "Random!", 52.0f, extras, "PlayRandom",
         {.released = palette::green});
  addKey(scene, "stopAll", nullptr, underPage(kLayout.stopAll), "Stop all", 52.0f, extras, "StopAll",
         {.released = palette::purple});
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
    sound.add<AudioSource>(AudioSourceSettings{.clip = gg::sounds().soundboard(i).clip});
    sound.setActive(false);
    board.fartsAll.push_back(&sound);
  }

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
      const int column = (n - 1) % 5, line = (n - 1) / 5;
      const UiRectSettings rect{.offset = {kLayout.soundPitch.x * float(column - 2),
                                           kLayout.soundsTop + kLayout.soundPitch.y * float(line)},
                                .size = kLayout.soundSize};
      const int index = F::kSoundsPerPage * (p - 1) + n - 1;
      Object& key = addKey(scene, "sound" + std::to_string(n), &panel, rect,
                           std::string(gg::sounds().soundboard(index).name), 46.0f, board,
                           "PlayP" + std::to_string(p) + "A" + std::to_string(n));
      key.add<SpentLook>(SpentLookSettings{.sound = board.fartsAll[std::size_t(index)]});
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

  addExtras(scene, board);
  addLoadingOverlay(scene, menu);
}

} // namespace gg
