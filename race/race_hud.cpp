#include "race/race_hud.h"

#include <string>

#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/slider_look.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "race/character_choice.h"
#include "race/fart_cue.h"
#include "race/fart_feedback.h"
#include "race/lap_management.h"
#include "race/pace_line.h"
#include "race/pause_menu.h"
#include "race/point_scorers_global.h"
#include "shell/global_score.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

// Where things sit on the 1920 x 1080 screen: the fart button under the
// right thumb with its charger above it, the score top right, the laps top
// left beside the pause button, the signs in the middle above the runner.
// The bottom row (fart button, tap hint) stands a thumb's clearance above
// the caption line, which names each fart's sound along the bottom edge.
struct HudLayout {
  UiRectSettings exit{.anchor = {0, 0}, .offset = {150, 90}, .size = {220, 110}};
  UiRectSettings lapsLogo{.anchor = {0, 0}, .offset = {410, 70}, .size = {220, 70}};
  UiRectSettings myLaps{.anchor = {0, 0}, .offset = {410, 155}, .size = {220, 90}};
  // Beside the lap count, of how many; under it, the pace against the best.
  UiRectSettings lapsOf{.anchor = {1.0f, 0.5f}, .offset = {66, 0}, .size = {120, 80}};
  UiRectSettings pace{.anchor = {0.5f, 1.0f}, .offset = {90, 44}, .size = {400, 60}};
  UiRectSettings scoreLogo{.anchor = {1, 0}, .offset = {-230, 70}, .size = {300, 70}};
  UiRectSettings myScore{.anchor = {1, 0}, .offset = {-230, 160}, .size = {300, 100}};
  // Under the score display, from the caption's bottom edge.
  UiRectSettings best{.anchor = {0.5f, 1.0f}, .offset = {-60, 140}, .size = {140, 60}};
  UiRectSettings bestValue{.anchor = {0.5f, 1.0f}, .offset = {85, 140}, .size = {170, 60}};
  UiRectSettings banner{.offset = {0, -330}, .size = {1300, 320}};
  UiRectSettings count{.offset = {0, -370}, .size = {300, 300}};
  // Up to the top edge, so a fart's note can come under it at once.
  UiRectSettings go{.offset = {0, -404}, .size = {560, 272}};
  UiRectSettings button{.anchor = {1, 1}, .offset = {-250, -190}, .size = {360, 220}};
  UiRectSettings charger{.anchor = {1, 1}, .offset = {-250, -365}, .size = {360, 56}};
  UiRectSettings tapMe{.anchor = {1, 1}, .offset = {-720, -190}, .size = {520, 170}};
  // What a fart did, over the race: the combo where the countdown was, the
  // hint there too once GO has gone (the combo comes only after it), the
  // note under it, clear of the tallest runner's head, the points over their
  // props.
  UiRectSettings combo{.offset = {0, -300}, .size = {460, 280}};
  UiRectSettings missNote{.offset = {0, -215}, .size = {1040, 90}};
  UiRectSettings hint{.offset = {0, -330}, .size = {860, 100}};
  UiRectSettings points{.anchor = {0, 0}, .size = {200, 100}};
};

// "+10" labels at once on screen at the most: a fart scores at three zones
// of a cluster at the most, and each shows for less than a recharge.
constexpr int kPointLabels = 6;

const HudLayout kHud;



// A countdown sign: a big number in a comic burst.
Object& addSign(Scene& scene, const char* name, const char* text, UiRectSettings rect, glm::vec4 outer,
                glm::vec4 inner) {
  Object& sign = addLabel(scene, name, nullptr, rect, inked(text, 180.0f));
  sign.add<Image>(kapowBurst(outer, inner));
  return hidden(sign);
}

} // namespace

void buildRaceHud(Scene& scene, CharacterChoice& choice, GlobalScore& score, LapManagement& laps, PauseMenu& pause) {
  Object& readyRumble = addLabel(scene, "readyRumble", nullptr, kHud.banner, inked("GET READY TO RUMBLE!", 110.0f));
  readyRumble.add<Image>(kapowBurst(palette::purple, palette::yellow));
  choice.readyRumble = &hidden(readyRumble);
  choice.count3 = &addSign(scene, "count3", "3", kHud.count, palette::red, palette::yellow);
  choice.count2 = &addSign(scene, "count2", "2", kHud.count, palette::orange, palette::yellow);
  choice.count1 = &addSign(scene, "count1", "1", kHud.count, palette::pink, palette::yellow);
  choice.countGo = &addSign(scene, "countGo", "GO!", kHud.go, palette::green, palette::yellow);

  // The way out goes through the pause screen, whose exit button leaves.
  Object& exit = addButton(scene, "exit", nullptr, kHud.exit, "Pause", pause, "PauseClicked");
  exit.add<ButtonLook>(ButtonLookSettings{.released = palette::pink});
  choice.exit = &hidden(exit);

  Object& lapsLogo = addLabel(scene, "lapsLogo", nullptr, kHud.lapsLogo, {.text = "LAPS", .size = 56.0f});
  choice.lapsLogo = &hidden(lapsLogo);
  Object& myLaps = addLabel(scene, "myLaps", nullptr, kHud.myLaps, inked("0", 72.0f));
  myLaps.add<Panel>(PanelSettings{.fill = palette::white});
  choice.myLaps = &hidden(myLaps);
  laps.lapCounter = &myLaps;
  addLabel(scene, "lapsOf", &myLaps, kHud.lapsOf, {.text = "/ " + std::to_string(LapManagement::kFinalLap), .size = 56.0f});
  auto& pace = scene.create("paceLine").add<PaceLine>();
  pace.laps = &laps;
  pace.label = &hidden(addLabel(scene, "pace", &myLaps, kHud.pace, {.text = "", .size = 44.0f, .colour = palette::yellow}));

  // The best score rides along under the score caption, so it shows from
  // the end of the get-ready banner, as the caption does.
  Object& scoreLogo = addLabel(scene, "scoreLogo", nullptr, kHud.scoreLogo, {.text = "SCORE", .size = 56.0f});
  addLabel(scene, "best", &scoreLogo, kHud.best, {.text = "BEST", .size = 44.0f, .colour = palette::yellow});
  score.HighScoreDisplay = &addLabel(scene, "HighScoreDisplay", &scoreLogo, kHud.bestValue,
                                     {.text = "0", .size = 44.0f, .colour = palette::yellow});
  choice.scoreLogo = &hidden(scoreLogo);
  Object& myScore = addLabel(scene, "myScore", nullptr, kHud.myScore, inked("0", 80.0f));
  myScore.add<Panel>(PanelSettings{.fill = palette::yellow});
  choice.myScore = &hidden(myScore);
  score.ScoreDisplay = &myScore;

  Object& charger = scene.create("fartCharger");
  charger.add<UiRect>(kHud.charger);
  charger.add<Slider>(SliderSettings{.min = 0.0f, .max = 100.0f, .value = 100.0f});
  charger.add<SliderLook>(SliderLookSettings{.fill = palette::green});
  choice.fartCharger = &hidden(charger);

  Object& button = addButton(scene, "characterAction", nullptr, kHud.button, "FART!", choice, "CharacterClicked");
  button.add<ButtonLook>(ButtonLookSettings{.released = palette::green, .pressed = palette::yellow, .cornerRadius = 90.0f});
  button.get<Button>()->pressOnDown();
  choice.characterAction = &hidden(button);

  Object& tapMe = addLabel(scene, "tapMe", nullptr, kHud.tapMe, inked("TAP TO FART! >>", 64.0f));
  tapMe.add<Panel>(PanelSettings{.fill = palette::white});
  choice.tapMe = &hidden(tapMe);
}

void buildFartCues(Scene& scene, CharacterChoice& choice, PointScorersGlobal& zones, const std::vector<Object*>& glows) {
  auto& cue = scene.create("fartCue").add<FartCue>();
  cue.choice = &choice;
  cue.zones = &zones;
  cue.glows = glows;

  auto& feedback = scene.create("fartFeedback").add<FartFeedback>();
  feedback.choice = &choice;
  feedback.zones = &zones;
  zones.onChecked.bind(feedback, "FartChecked");
  for (int i = 0; i < kPointLabels; ++i)
    feedback.points.push_back(&hidden(addLabel(scene, "points" + std::to_string(i), nullptr, kHud.points,
                                               {.text = "+10", .size = 76.0f, .colour = palette::yellow})));
  Object& combo = addLabel(scene, "combo", nullptr, kHud.combo, inked("x2!", 150.0f, palette::white));
  combo.add<Image>(kapowBurst(palette::pink, palette::yellow));
  feedback.combo = &hidden(combo);
  Object& note = addLabel(scene, "missNote", nullptr, kHud.missNote,
                          inked("Nothing to blow away there: fart next to a prop!", 46.0f));
  note.add<Panel>(PanelSettings{.fill = palette::white});
  feedback.missNote = &hidden(note);
  Object& hint = addLabel(scene, "fartHint", nullptr, kHud.hint, inked("Fart next to the props!", 60.0f));
  hint.add<Panel>(PanelSettings{.fill = palette::yellow});
  feedback.hint = &hidden(hint);
}

} // namespace gg
