/*
 * Builds the prank timer's scene in one pass: backdrop, labels, buttons and sound objects, whose
 * addresses go into AttackManager's fields. Buttons name their handler as text, on AttackManager
 * for the prank itself or on MenuManager for leaving it, so both components are created before the
 * controls that bind to them. No timing lives here: what is handed to AttackManager starts hidden,
 * the countdown by way of its parent screen, and AttackManager's sequences switch it on and off. A
 * new timed object therefore needs its field filled here and a step in a sequence there.
 */
#include "prank/prank_scene.h"

#include <string>

#include "platform/audio_source.h"
#include "platform/render/button_look.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "prank/attack_manager.h"
#include "shell/menu_manager.h"
#include "shell/sounds/sound_library.h"
#include "shell/ui_build.h"
#include "shell/waiting_mark.h"

namespace gg {

namespace {

// The six delay buttons, in two rows of three, shortest delay first.
struct DelayButton {
  const char* name;
  const char* label;
  // Must match a name AttackManager::handlers() makes from its own delays: 60 seconds gives
  // Selected1Minute, 120 gives Selected2Minutes. Changing a delay means changing this and the
  // label too.
  const char* handler;
  Object* AttackManager::*field;
  glm::vec4 colour;
};

// The order sets each button's place on the grid. AttackManager reveals its fields in the same
// order, so the buttons arrive left to right, top row first.
constexpr DelayButton kDelayButtons[] = {
    {"secs10", "10 sec", "Selected10Secs", &AttackManager::secs10, palette::green},
    {"secs20", "20 sec", "Selected20Secs", &AttackManager::secs20, palette::blue},
    {"secs30", "30 sec", "Selected30Secs", &AttackManager::secs30, palette::purple},
    {"minute1", "1 min", "Selected1Minute", &AttackManager::minute1, palette::pink},
    {"minute2", "2 min", "Selected2Minutes", &AttackManager::minute2, palette::orange},
    {"minute3", "3 min", "Selected3Minutes", &AttackManager::minute3, palette::red},
};

// Every prank sound of the set once, so the shuffle draws from all of them.
constexpr int kFartSoundCount = SoundLibrary::kPrankCount;


// A dark room with a gas giant lurking in the corner: the prank is sneaky.
void addBackdrop(Scene& scene) {
  Object& camera = scene.create("prankCamera");
  camera.setPosition({0.0f, 0.0f, -12.0f});
  // The camera looks along +z with y up, which puts +x on the left of the picture; hence the
  // planet's positive x below.
  camera.lookAt({0.0f, 0.0f, 0.0f});
  camera.add<Camera>(CameraSettings{.fieldOfView = 50.0f, .background = palette::night});
  scene.create("sun").add<Light>();
  Object& planet = scene.create("lurkingGiant");
  // Peeking up from below the bottom left corner, under the delay buttons.
  planet.setPosition({10.5f, -6.5f, 4.0f});
  // The tilt shows only in the ring, which shares this object, and so its position and rotation,
  // with the sphere.
  planet.setLocalEulerAngles({10.0f, 0.0f, 25.0f});
  planet.add<Shape>(
      ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::green, .size = glm::vec3(4.0f), .smooth = true});
  planet.add<Shape>(ShapeSettings{
      .primitive = Primitive::Torus, .colour = palette::yellow, .size = {6.5f, 1.1f, 6.5f}, .smooth = true});
}

// Text and panel sit on one object, so a single setActive switches both.
Object& addPanelLabel(Scene& scene, std::string name, Object* parent, UiRectSettings rect, TextSettings text,
                      glm::vec4 fill) {
  Object& label = addLabel(scene, std::move(name), parent, rect, text);
  label.add<Panel>(PanelSettings{.fill = fill});
  return label;
}

// The waiting screen: the seconds left, big, and the button that only ever
// answers "please wait".
void addWaitingScreen(Scene& scene, AttackManager& attack) {
  Object& screen = scene.create("fartWait");
  screen.add<UiRect>(UiRectSettings{.offset = {0, -40}, .size = {1100, 760}});
  screen.add<Panel>(PanelSettings{.fill = palette::yellow});
  addLabel(scene, "fartComing", &screen, {.anchor = {0.5f, 0.0f}, .offset = {0, 110}, .size = {1000, 120}},
           inked("Fart coming in...", 84.0f, palette::white));
  // Starts empty because Prank sets the number in the same step that shows the screen. The
  // 10-second prank starts at 10 - 3 - 1 = 6 and counts down to 2, then the screen is cleared a
  // second before the fart.
  attack.countdown = &addLabel(scene, "countdown", &screen, {.offset = {0, -20}, .size = {600, 370}},
                               inked("", 300.0f, palette::white));
  addButton(scene, "fartNow", &screen, {.anchor = {0.5f, 1.0f}, .offset = {0, -120}, .size = {520, 150}},
            "Fart now!", attack, "PleaseWait")
      .add<ButtonLook>(ButtonLookSettings{.released = palette::pink});
  attack.fartWait = &hidden(screen);
}

// What comes after the prank: another go, or back to the main menu.
void addAfterMenu(Scene& scene, AttackManager& attack, MenuManager& nav) {
  Object& menu = scene.create("menu");
  menu.add<UiRect>(UiRectSettings{.offset = {0, 300}, .size = {1200, 200}});
  // Bound to nav because pickDelay takes the delay buttons away for good and AttackManager has no
  // handler that starts over.
  addButton(scene, "playAgain", &menu, {.offset = {-300, 0}, .size = {520, 180}}, "Again!", nav, "LoadFartAttack")
      .add<ButtonLook>(ButtonLookSettings{.released = palette::green});
  addButton(scene, "mainMenu", &menu, {.offset = {300, 0}, .size = {520, 180}}, "Main menu", nav, "LoadMainMenu")
      .add<ButtonLook>(ButtonLookSettings{.released = palette::blue});
  attack.menu = &hidden(menu);
}

} // namespace

void buildPrankTimer(Scene& scene) {
  MenuManager& nav = addMenuManager(scene);
  // AttackManager::start() shuffles fartSounds and activates gotYou, so it must not run before
  // this function has filled the fields.
  auto& attack = scene.create("attackManager").add<AttackManager>();
  addBackdrop(scene);

  // Everything starts hidden; the opening and the prank bring it on.
  Object& gotYou = addLabel(scene, "gotYou", nullptr, {.size = {1200, 700}}, inked("GOT YOU!", 170.0f, palette::white));
  gotYou.add<Image>(kapowBurst(palette::pink, palette::yellow));
  attack.gotYou = &hidden(gotYou);
  // Nearly the same place as choiceTitle: GotYouWait hides this one in the step that shows the
  // other.
  attack.selectTime = &hidden(addPanelLabel(scene, "selectTime", nullptr, {.offset = {0, -380}, .size = {1100, 170}},
                                            inked("Pick a time!", 110.0f, palette::white), palette::orange));
  // Clear of the power fart's burst in the top right corner.
  attack.choiceTitle = &hidden(addPanelLabel(scene, "choiceTitle", nullptr, {.offset = {0, -340}, .size = {1000, 160}},
                                             inked("When should the fart go off? Pick a time, then hide your phone!",
                                                   60.0f, palette::white),
                                             palette::orange));

  Object& delays = scene.create("delays");
  for (const DelayButton& row : kDelayButtons) {
    const int i = int(&row - kDelayButtons);
    Object& button = addButton(scene, row.name, &delays,
                               {.offset = {-480.0f + 480.0f * float(i % 3), -90.0f + 260.0f * float(i / 3)},
                                .size = {420, 210}},
                               row.label, attack, row.handler);
    button.add<ButtonLook>(ButtonLookSettings{.released = row.colour});
    // Not tappable until the opening has shown all six, and saying so.
    button.get<Button>()->setInteractable(false);
    addWaitingMark(scene, button);
    attack.*row.field = &hidden(button);
  }

  // Tappable from the start, unlike the delay buttons. It shows from the choice title until a
  // delay is picked, then again for three seconds from one second before the fart.
  Object& powa = addButton(scene, "powa", nullptr, {.anchor = {1, 1}, .offset = {-300, -130}, .size = {520, 190}},
                           "POWER FART!", attack, "PlayPowaFart");
  powa.add<ButtonLook>(ButtonLookSettings{.released = palette::red});
  powa.get<Button>()->pressOnDown();
  attack.powa = &hidden(powa);
  // The power fart's burst goes up in the top right corner, clear of the
  // delay buttons and of the button that set it off.
  Object& pow = addLabel(scene, "pow", nullptr, {.anchor = {1, 0}, .offset = {-250, 185}, .size = {400, 260}},
                         inked("POW!", 120.0f, palette::white));
  pow.add<Image>(kapowBurst(palette::orange, palette::yellow));
  attack.pow = &hidden(pow);

  Object& goBack = addButton(scene, "goBack", nullptr, {.anchor = {0, 0}, .offset = {200, 100}, .size = {300, 130}},
                             "Menu", nav, "LoadMainMenu");
  goBack.add<ButtonLook>(ButtonLookSettings{.released = palette::pink});
  attack.goBack = &hidden(goBack);

  attack.hidePhone = &hidden(addPanelLabel(scene, "hidePhone", nullptr, {.size = {1300, 300}},
                                           inked("Hide your phone!", 120.0f, palette::white), palette::green));
  addWaitingScreen(scene, attack);
  // Has no parent: ShowWait shows it while fartWait is switched off.
  attack.waitPlease = &hidden(addPanelLabel(scene, "waitPlease", nullptr, {.size = {1100, 260}},
                                            inked("Please wait...", 120.0f, palette::white), palette::pink));
  // Same place as goBack, which pickDelay hides before any prank can show this one.
  Object& exitMenu = addButton(scene, "exitMenu", nullptr, {.anchor = {0, 0}, .offset = {200, 100}, .size = {300, 130}},
                               "Menu", nav, "LoadMainMenu");
  exitMenu.add<ButtonLook>(ButtonLookSettings{.released = palette::pink});
  attack.exitMenu = &hidden(exitMenu);

  Object& kapow = addLabel(scene, "kapow", nullptr, {.offset = {0, -100}, .size = {1200, 760}}, inked("KAPOW!", 220.0f, palette::white));
  kapow.add<Image>(kapowBurst());
  attack.kapow = &hidden(kapow);
  addAfterMenu(scene, attack, nav);
  // Appears a second after the menu and both stay on, so they must not overlap: their offsets are
  // 520 apart, more than their half heights, 220 + 100.
  Object& fartMaster = addLabel(scene, "fartMaster", nullptr, {.offset = {0, -220}, .size = {1400, 440}},
                                inked("FART MASTER!", 150.0f, palette::white));
  fartMaster.add<Image>(kapowBurst(palette::purple, palette::yellow));
  attack.fartMaster = &hidden(fartMaster);

  Object& sounds = scene.create("sounds");
  for (int i = 0; i < kFartSoundCount; ++i) {
    Object& sound = scene.create("fartSounds[" + std::to_string(i) + "]", &sounds);
    // The source sits on the listed object itself, where Prank looks it up to schedule the fart.
    // The gg:: is needed because the local variable sounds hides the function.
    sound.add<AudioSource>(AudioSourceSettings{.clip = gg::sounds(scene).prank(i)});
    attack.fartSounds.push_back(&hidden(sound));
  }

  addLoadingOverlay(scene, nav);
}

} // namespace gg
