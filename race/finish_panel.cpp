#include "race/finish_panel.h"

#include "platform/audio_source.h"
#include "platform/render/button_look.h"
#include "platform/render/image.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "race/lap_management.h"
#include "shell/menu_manager.h"
#include "shell/sounds/sound_library.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

using L = LapManagement;

// Where things sit on the 1920 x 1080 screen: the banner across the top,
// the panel on the left, above the mystery box's prompt, the runner in the
// finish camera's view right of the middle, and the joke on the right,
// where its pictures burst when it is fired.
struct FinishLayout {
  UiRectSettings banner{.offset = {0, -410}, .size = {1000, 200}};
  UiRectSettings panel{.offset = {-520, 0}, .size = {780, 580}};
  UiRectSettings yourScore{.anchor = {0.5f, 0.0f}, .offset = {-185, 80}, .size = {350, 90}};
  UiRectSettings score{.anchor = {0.5f, 0.0f}, .offset = {-185, 215}, .size = {330, 160}};
  UiRectSettings highScore{.anchor = {0.5f, 0.0f}, .offset = {185, 80}, .size = {350, 90}};
  UiRectSettings best{.anchor = {0.5f, 0.0f}, .offset = {185, 215}, .size = {330, 160}};
  UiRectSettings leave{.anchor = {0.5f, 1.0f}, .offset = {0, -100}, .size = {520, 150}};
  UiRectSettings tapMe{.offset = {600, -135}, .size = {480, 130}};
  UiRectSettings joke{.offset = {600, 110}, .size = {460, 280}};
  UiRectSettings burst{.offset = {600, 110}, .size = {620, 440}};
};

const FinishLayout kFinish;

// A checked arch over the track behind the runner, the backdrop of the
// finish cameras in front, with confetti bursting from it as the race ends.
// It stands far enough back and wide enough that its posts keep clear of the
// runner in each camera's view.
struct ArchSize {
  float behind = 3.0f; // from the runner's soles
  float halfWidth = 4.0f;
  float height = 3.6f; // of the posts, the checks on top
};
constexpr ArchSize kArch;

Object& addFinishArch(Scene& scene, glm::vec3 runner) {
  Object& arch = scene.create("raceFinish");
  arch.setPosition(runner + glm::vec3(0.0f, 0.0f, kArch.behind));
  for (float x : {-kArch.halfWidth, kArch.halfWidth})
    arch.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::white, .offset = {x, kArch.height / 2.0f, 0}, .size = {0.2f, kArch.height, 0.2f}, .smooth = true});
  constexpr int kChecks = 20;
  const float check = 2.0f * kArch.halfWidth / kChecks;
  for (int i = 0; i < kChecks; ++i) {
    const float x = -kArch.halfWidth + check * (float(i) + 0.5f);
    for (int row = 0; row < 2; ++row)
      arch.add<Shape>(ShapeSettings{.colour = (i + row) % 2 ? palette::ink : palette::white, .offset = {x, kArch.height - 0.1f + check * float(row), 0}, .size = {check, check, 0.1f}, .outline = false});
  }
  Object& confetti = scene.create("confetti", &arch);
  confetti.setLocalPosition({0, kArch.height, 0});
  confetti.add<ParticleBurst>(ParticleBurstSettings{.count = 60, .speed = 4.0f, .lifetime = 2.0f, .size = 0.3f, .gravity = -3.0f,
                                                    .colours = {palette::pink, palette::yellow, palette::blue}, .seed = 5, .playOnActivate = true});
  return hidden(arch);
}

// The panel and its parts; each part is shown on its own as the finish goes.
void addPanel(Scene& scene, L& laps, MenuManager& menu) {
  Object& panel = scene.create("racefinMenu");
  panel.add<UiRect>(kFinish.panel);
  panel.add<Panel>(PanelSettings{.fill = palette::blue});
  laps.yourScoreText = &hidden(addLabel(scene, "yourScoreText", &panel, kFinish.yourScore, {.text = "YOUR SCORE", .size = 60.0f}));
  Object& score = addLabel(scene, "finalScore", &panel, kFinish.score, inked("0", 120.0f, palette::white));
  score.add<Panel>(PanelSettings{.fill = palette::yellow});
  laps.finalScore = &hidden(score);
  laps.highScoreEnd = &hidden(addLabel(scene, "highScoreEnd", &panel, kFinish.highScore, {.text = "HIGH SCORE", .size = 60.0f}));
  Object& best = addLabel(scene, "highestScore", &panel, kFinish.best, inked("0", 120.0f, palette::white));
  best.add<Panel>(PanelSettings{.fill = palette::white});
  laps.highestScore = &hidden(best);
  Object& leave = addButton(scene, "leaveMenu", &panel, kFinish.leave, "Main menu", menu, "LoadMainMenu");
  leave.add<ButtonLook>(ButtonLookSettings{.released = palette::pink});
  laps.leaveMenu = &hidden(leave);
  laps.racefinMenu = &hidden(panel);
}

Object& addBurstLabel(Scene& scene, const char* name, const char* text, UiRectSettings rect, glm::vec4 outer,
                      glm::vec4 inner, float size) {
  Object& burst = addLabel(scene, name, nullptr, rect, inked(text, size, palette::white));
  burst.add<Image>(kapowBurst(outer, inner));
  return hidden(burst);
}

// The joke: a button that begs not to be pressed, the prompt that dares the
// player, and the comic pictures that follow its big fart.
void addJoke(Scene& scene, L& laps) {
  Object& tapMe = addLabel(scene, "tapMeFunny", nullptr, kFinish.tapMe, inked("Go on... tap it!", 64.0f, palette::white));
  tapMe.add<Panel>(PanelSettings{.fill = palette::white});
  laps.tapMeFunny = &hidden(tapMe);
  Object& joke = addButton(scene, "fireFunny", nullptr, kFinish.joke, "DON'T PRESS!", laps, "TapMeJoke");
  joke.add<ButtonLook>(ButtonLookSettings{.released = palette::red, .cornerRadius = 120.0f});
  // Not tappable until the prompt dares the player.
  joke.get<Button>()->setInteractable(false);
  // The fart plays to its end although the button goes as it starts.
  joke.add<AudioSource>(AudioSourceSettings{.clip = sounds(scene).prank(0), .playOnActivate = false, .stopOnDeactivate = false});
  laps.fireFunny = &hidden(joke);

  Object& explosion = scene.create("explosionEnd");
  explosion.add<UiRect>(kFinish.burst);
  explosion.add<Image>(kapowBurst(palette::orange, palette::yellow));
  laps.explosionEnd = &hidden(explosion);
  laps.winboom = &addBurstLabel(scene, "winboom", "BOOM!", kFinish.burst, palette::red, palette::yellow, 150.0f);
  laps.winKapow = &addBurstLabel(scene, "winKapow", "KAPOW!", kFinish.burst, palette::purple, palette::yellow, 140.0f);
  laps.winPow = &addBurstLabel(scene, "winPow", "POW!", kFinish.burst, palette::green, palette::yellow, 160.0f);
}

} // namespace

void buildFinishPanel(Scene& scene, glm::vec3 runner, LapManagement& laps, MenuManager& menu) {
  laps.raceFinish = &addFinishArch(scene, runner);
  addPanel(scene, laps, menu);
  laps.newHighScore = &addBurstLabel(scene, "newHighScore", "NEW HIGH SCORE!", kFinish.banner, palette::pink,
                                     palette::yellow, 96.0f);
  addJoke(scene, laps);
}

} // namespace gg
