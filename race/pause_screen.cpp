/*
 * Builds the pause screen as a tree of hidden objects and hands their pointers to the pause menu,
 * which later switches them on in its own order. A table pairs each character's cover and body
 * fields with the body the race built, so one loop wires the bodies and another draws the covers,
 * each portrait put together from flat shapes by the character's look. The race bodies must exist
 * before the build, and the build must come before the pause menu starts, since that is when the
 * picked cover is switched on.
 */
#include "race/pause_screen.h"

#include <string>
#include <vector>

#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/scene.h"
#include "race/character_choice.h"
#include "race/pause_menu.h"
#include "shell/characters/figure.h"
#include "shell/menu_manager.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

// Where things sit on the 1920 x 1080 screen: the poster in the middle, the
// two buttons side by side under it.
struct PauseLayout {
  UiRectSettings covers{.offset = {0, -70}, .size = {1120, 760}};
  UiRectSettings title{.anchor = {0.5f, 0.0f}, .offset = {0, 95}, .size = {640, 130}};
  UiRectSettings portrait{.offset = {-250, 60}, .size = {500, 500}};
  UiRectSettings name{.offset = {270, 0}, .size = {460, 220}};
  UiRectSettings caption{.offset = {270, 170}, .size = {460, 90}};
  // The two buttons are 580 apart and 460 wide, which leaves a gap of 120 between them.
  UiRectSettings continuebutt{.offset = {-290, 440}, .size = {460, 140}};
  UiRectSettings exitbutt{.offset = {290, 440}, .size = {460, 140}};
};

const PauseLayout kPause;

using P = PauseMenu;
using C = CharacterChoice;

// One row per character, in character-number order: its picture and body in
// the pause menu, and the body the race built for it.
struct CoverRow {
  const char* cover;
  Object* P::*coverField;
  Object* P::*bodyField;
  Object* C::*raceBody;
};

// The order matters: a row's place gives the character number its look is fetched by, so a row out
// of place would draw one character's portrait on another's cover.
constexpr CoverRow kCovers[] = {
    {"jimcover", &P::jimcover, &P::jim, &C::jimBody}, {"bobcover", &P::bobcover, &P::bob, &C::bobBody},
    {"kimcover", &P::kimcover, &P::kim, &C::kimBody}, {"doncover", &P::doncover, &P::don, &C::donBody},
    {"tomcover", &P::tomcover, &P::tom, &C::tomBody},
};

ImagePart part(ImageShape shape, glm::vec2 offset, glm::vec2 size, glm::vec4 fill, float outline = 8.0f) {
  return {.shape = shape, .offset = offset, .size = size, .fill = fill, .outlineWidth = outline};
}

// The character as a comic portrait, head and shoulders on a burst: its own
// skin, shirt and hair, and the one feature that tells it apart.
ImageSettings portraitOf(const FigureLook& look) {
  using enum ImageShape;
  // Parts are listed from back to front, on a scale where the burst is 1 across; moving a
  // push_back changes what covers what.
  std::vector<ImagePart> parts{
      {.shape = Starburst, .size = {1.0f, 1.0f}, .fill = palette::white, .outlineWidth = 10.0f, .points = 16, .innerRatio = 0.8f}};
  const glm::vec2 head{0.0f, -0.1f};
  // Long hair goes in before the shirt and face, so the larger disc shows round the 0.4 wide face;
  // the fringe is added over the face further down.
  if (look.comic == FigureFeature::Hair) parts.push_back(part(Disc, head + glm::vec2(0.0f, 0.06f), {0.6f, 0.62f}, look.hair));
  if (look.comic == FigureFeature::Belly) {
    // The round belly is wider than the usual shoulders, 0.8 against 0.6, but both start close
    // under the chin: the face ends at -0.1 + 0.2 = 0.1, the belly's top is at 0.36 - 0.25 = 0.11
    // and the box's at 0.1.
    parts.push_back(part(Disc, {0.0f, 0.36f}, {0.8f, 0.5f}, look.top));
  } else {
    parts.push_back(part(RoundedBox, {0.0f, 0.3f}, {0.6f, 0.4f}, look.top));
  }
  parts.push_back(part(Disc, head, {0.4f, 0.4f}, look.skin));
  // These lie over the face and are placed from its centre, so moving the head carries them along.
  switch (look.comic) {
  case FigureFeature::Cap:
    parts.push_back(part(RoundedBox, head + glm::vec2(0.0f, -0.17f), {0.42f, 0.12f}, look.feature));
    parts.push_back(part(RoundedBox, head + glm::vec2(0.12f, -0.12f), {0.32f, 0.06f}, look.feature, 6.0f));
    break;
  case FigureFeature::Belly:
    parts.push_back(part(Disc, head + glm::vec2(0.0f, -0.19f), {0.26f, 0.1f}, look.hair, 6.0f));
    break;
  case FigureFeature::Hair:
    parts.push_back(part(Disc, head + glm::vec2(0.0f, -0.16f), {0.36f, 0.14f}, look.hair, 6.0f));
    break;
  case FigureFeature::Glasses:
    parts.push_back(part(RoundedBox, head + glm::vec2(0.0f, -0.17f), {0.36f, 0.09f}, look.hair, 6.0f));
    break;
  case FigureFeature::TopHat:
    parts.push_back(part(RoundedBox, head + glm::vec2(0.0f, -0.31f), {0.28f, 0.28f}, look.feature));
    // The brim follows the crown to cover its lower edge: the crown reaches down to -0.31 + 0.14 =
    // -0.17 from the head's centre, inside the brim's -0.21 to -0.15.
    parts.push_back(part(RoundedBox, head + glm::vec2(0.0f, -0.18f), {0.46f, 0.06f}, look.feature, 6.0f));
    break;
  case FigureFeature::None:
    break;
  }
  // Eyes (behind big round glasses for the one who wears them) and a grin.
  const bool glasses = look.comic == FigureFeature::Glasses;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 eye = head + glm::vec2(0.08f * side, -0.02f);
    // The lens goes in before the pupil, which would otherwise be hidden. With centres 0.16 apart
    // and a width of 0.14, the two lenses keep 0.02 between them.
    if (glasses) parts.push_back(part(Disc, eye, {0.14f, 0.14f}, palette::white, 7.0f));
    parts.push_back(part(Disc, eye, {0.05f, 0.05f}, palette::ink, 0.0f));
  }
  parts.push_back(part(RoundedBox, head + glm::vec2(0.0f, 0.1f), {0.14f, 0.03f}, palette::ink, 0.0f));
  return {.parts = std::move(parts)};
}

} // namespace

void buildPauseScreen(Scene& scene, PauseMenu& pause, const CharacterChoice& choice, MenuManager& menu) {
  pause.world = choice.world;
  pause.characterMain = &choice.object();
  // Only the pointers are copied, so a body put into the choice after this call would not reach
  // the pause menu.
  for (const CoverRow& row : kCovers) pause.*row.bodyField = choice.*row.raceBody;

  // The race shows dimmed through the shade, as it runs on beneath.
  Object& exitScreen = addShade(scene, "exitScreen");
  pause.exitScreen = &hidden(exitScreen);

  Object& covers = scene.create("covers", &exitScreen);
  covers.add<UiRect>(kPause.covers);
  covers.add<Panel>(PanelSettings{.fill = palette::yellow});
  addLabel(scene, "paused", &covers, kPause.title, {.text = "PAUSED", .size = 110.0f, .colour = palette::red});
  pause.covers = &hidden(covers);
  for (const CoverRow& row : kCovers) {
    // The row's distance from the table's start is its index, and one more is the character
    // number: 0 becomes 1 for jim, 4 becomes 5 for tom. This needs the loop to take rows by
    // reference, not by copy.
    const FigureLook& look = figureLook(int(&row - kCovers) + 1);
    Object& cover = scene.create(row.cover, &covers);
    // As large as the poster, so the portrait and labels inside are laid out as if they sat on the
    // poster itself.
    cover.add<UiRect>(UiRectSettings{.size = kPause.covers.size});
    Object& portrait = scene.create("portrait", &cover);
    portrait.add<UiRect>(kPause.portrait);
    portrait.add<Image>(portraitOf(look));
    addLabel(scene, "name", &cover, kPause.name, {.text = std::string(look.name), .size = 170.0f, .colour = look.top});
    addLabel(scene, "breather", &cover, kPause.caption,
             {.text = "takes a breather", .size = 52.0f, .colour = palette::ink, .outline = palette::white});
    // All five covers share the same place, so they stay hidden until the pause menu's start turns
    // on the picked one.
    pause.*row.coverField = &hidden(cover);
  }

  // The buttons hang from the shade, not the poster, and are hidden one by one so that each can
  // appear at its own moment. The handler's name has to match an entry in PauseMenu::handlers().
  Object& continuebutt =
      addButton(scene, "continuebutt", &exitScreen, kPause.continuebutt, "Continue", pause, "ContinueClicked");
  continuebutt.add<ButtonLook>(ButtonLookSettings{.released = palette::green});
  pause.continuebutt = &hidden(continuebutt);
  Object& exitbutt = addButton(scene, "exitbutt", &exitScreen, kPause.exitbutt, "Exit", menu, "LoadMainMenu");
  exitbutt.add<ButtonLook>(ButtonLookSettings{.released = palette::red});
  pause.exitbutt = &hidden(exitbutt);
}

} // namespace gg
