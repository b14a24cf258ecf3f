#include "select/character_select_scene.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/render/button_look.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/palette.h"
#include "platform/render/panel.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "select/character_selection.h"
#include "select/reward_video.h"
#include "select/rewarded_process.h"
#include "shell/characters/figure.h"
#include "shell/menu_manager.h"
#include "shell/reward_points.h"
#include "shell/sounds/sound_library.h"
#include "shell/ui_build.h"
#include "shell/waiting_mark.h"

namespace gg {

namespace {

using CS = CharacterSelection;
using RP = RewardedProcess;

// One row per character, Jim to Tom: the stem of its objects' names, its
// handlers, and the idle its figure stands in, so the line-up is not in step.
struct Stand {
  const char* key; // "jim"
  const char* tap;
  const char* selecter;
  int idle;
  float idleSpeed;
};

const Stand kStands[] = {
    {"jim", "PlayJim", "SelecterJim", 1, 1.0f},  {"bob", "PlayBob", "SelecterBob", 2, 0.9f},
    {"kim", "PlayKim", "SelecterKim", 1, 1.15f}, {"don", "PlayDon", "SelecterDon", 2, 1.1f},
    {"tom", "PlayTom", "SelecterTom", 1, 0.85f},
};

// One row per lockable character, Bob to Tom: its lock, its part of the
// unlock panel and its reward component.
struct Lockable {
  Object* RP::*lock;
  Object* RP::*selectBut;
  Object* RP::*description;
  Object* RP::*present;
  Object* RP::*yes;
  const char* unlock;
  const char* yesHandler;
  const char* pitch; // the panel's description
  RewardVideo& (*addReward)(Object&);
};

template <class R> RewardVideo& addReward(Object& on) { return on.add<R>(); }

const Lockable kLockables[] = {
    {&RP::unlockBob, &RP::bobSelectBut, &RP::rewardedDesBob, &RP::bobPresent, &RP::buttonYesBob, "BobUnlock", "BobYes",
     "Bob is all belly and no brakes. Watch one short video and he is yours for good!", addReward<RewardBob>},
    {&RP::unlockKim, &RP::kimSelectBut, &RP::rewardedDesKim, &RP::kimPresent, &RP::buttonYesKim, "KimUnlock", "KimYes",
     "Kim's hair hides a lot, but not her farts. Watch one short video to unlock her for good!", addReward<RewardKim>},
    {&RP::unlockDon, &RP::donSelectBut, &RP::rewardedDesDon, &RP::donPresent, &RP::buttonYesDon, "DonUnlock", "DonYes",
     "Don sees every scoring zone coming. Watch one short video to unlock him for good!", addReward<RewardDon>},
    {&RP::unlockTom, &RP::tomSelectBut, &RP::rewardedDesTom, &RP::tomPresent, &RP::buttonYesTom, "TomUnlock", "TomYes",
     "Tom keeps his best farts under his hat. Watch one short video to unlock him for good!", addReward<RewardTom>},
};

// The stage, in world units: the five stands in a row facing the camera.
constexpr float kStandSpacing = 2.6f;
constexpr glm::vec3 kCameraAt{0.0f, 2.8f, 9.6f};
constexpr glm::vec3 kCameraLooksAt{0.0f, 0.85f, 0.0f};
constexpr float kFieldOfView = 40.0f;

glm::vec3 standPosition(int character) { return {kStandSpacing * float(character - 3), 0.0f, 0.0f}; }

// Where a world point shows on the 1920 x 1080 reference screen, as an
// offset from its centre: the screen controls of a stand sit on its figure.
glm::vec2 onScreen(glm::vec3 world) {
  const glm::mat4 view = glm::lookAt(kCameraAt, kCameraLooksAt, {0.0f, 1.0f, 0.0f});
  const glm::mat4 projection = glm::perspective(glm::radians(kFieldOfView), 16.0f / 9.0f, 0.1f, 100.0f);
  const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {ndc.x * 960.0f, -ndc.y * 540.0f};
}

// Where the select button (or, while locked, the video button) sits: under
// the figure's feet and name.
constexpr glm::vec2 kSelectBelowFeet{0.0f, 185.0f};

// Where a stand's figure shows on screen: its feet, the top of its head
// (or hat) and the front of its belly, where a lock hangs.
struct StandOnScreen {
  glm::vec2 feet, head, belly;
  glm::vec2 centre() const { return (feet + head) * 0.5f; }
};

StandOnScreen standOnScreen(int character) {
  const glm::vec3 at = standPosition(character);
  return {onScreen(at), onScreen(at + glm::vec3(0.0f, 2.5f, 0.0f)), onScreen(at + glm::vec3(0.0f, 0.8f, 0.6f))};
}



void addStage(Scene& scene) {
  Object& camera = scene.create("selectCamera");
  camera.setPosition(kCameraAt);
  camera.lookAt(kCameraLooksAt);
  camera.add<Camera>(CameraSettings{.fieldOfView = kFieldOfView, .background = palette::sky, .keepWidth = true});
  scene.create("sun").add<Light>(LightSettings{.direction = {-0.3f, -1.0f, -0.7f}});

  Object& floor = scene.create("stage");
  floor.add<Shape>(ShapeSettings{.primitive = Primitive::Box, .colour = {0.42f, 0.30f, 0.56f, 1.0f},
                                 .offset = {0.0f, -0.45f, 2.0f}, .size = {24.0f, 0.5f, 10.0f}});
  Object& planet = scene.create("backdropGiant");
  // High on the right, clear of the title.
  planet.setPosition({18.0f, 9.5f, -26.0f});
  planet.setLocalEulerAngles({10.0f, 0.0f, 18.0f});
  planet.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::yellow, .size = glm::vec3(6.0f), .smooth = true});
  planet.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::pink, .size = {11.0f, 0.3f, 11.0f}, .smooth = true});
}

// A padlock drawn in flat shapes: the shackle behind a gold body.
ImageSettings padlock() {
  return {.parts = {
              {.shape = ImageShape::RoundedBox, .offset = {0.0f, -0.18f}, .size = {0.5f, 0.55f}, .fill = {0, 0, 0, 0}, .outline = palette::grey, .outlineWidth = 22.0f, .cornerRadius = 50.0f},
              {.shape = ImageShape::RoundedBox, .offset = {0.0f, 0.16f}, .size = {0.78f, 0.56f}, .fill = palette::yellow, .cornerRadius = 18.0f},
              {.shape = ImageShape::Disc, .offset = {0.0f, 0.1f}, .size = {0.15f, 0.15f}, .fill = palette::ink, .outlineWidth = 0.0f},
              {.shape = ImageShape::RoundedBox, .offset = {0.0f, 0.21f}, .size = {0.07f, 0.18f}, .fill = palette::ink, .outlineWidth = 0.0f, .cornerRadius = 4.0f},
          }};
}

// A wrapped present in the character's own colour, with a yellow ribbon.
ImageSettings present(glm::vec4 colour) {
  return {.parts = {
              {.shape = ImageShape::RoundedBox, .offset = {0.0f, 0.12f}, .size = {0.74f, 0.6f}, .fill = colour, .cornerRadius = 12.0f},
              {.shape = ImageShape::RoundedBox, .offset = {0.0f, -0.22f}, .size = {0.86f, 0.2f}, .fill = colour, .cornerRadius = 10.0f},
              {.shape = ImageShape::RoundedBox, .offset = {0.0f, 0.04f}, .size = {0.14f, 0.8f}, .fill = palette::yellow, .outlineWidth = 5.0f, .cornerRadius = 4.0f},
              {.shape = ImageShape::Disc, .offset = {-0.12f, -0.38f}, .size = {0.24f, 0.18f}, .fill = palette::yellow, .outlineWidth = 5.0f},
              {.shape = ImageShape::Disc, .offset = {0.12f, -0.38f}, .size = {0.24f, 0.18f}, .fill = palette::yellow, .outlineWidth = 5.0f},
          }};
}

// A pointing hand, its finger up and to the left.
ImageSettings pointingHand() {
  const glm::vec4 skin{1.0f, 0.80f, 0.62f, 1.0f};
  return {.parts = {
              {.shape = ImageShape::RoundedBox, .offset = {-0.16f, -0.2f}, .size = {0.2f, 0.62f}, .rotation = -40.0f, .fill = skin, .cornerRadius = 20.0f},
              {.shape = ImageShape::RoundedBox, .offset = {0.12f, 0.16f}, .size = {0.56f, 0.5f}, .rotation = -40.0f, .fill = skin, .cornerRadius = 26.0f},
          }};
}

Object& addKey(Scene& scene, std::string name, Object* parent, UiRectSettings rect, std::string label,
               Component& target, std::string_view handler, glm::vec4 colour) {
  Object& key = addButton(scene, std::move(name), parent, rect, std::move(label), target, handler);
  key.add<ButtonLook>(ButtonLookSettings{.released = colour});
  return key;
}

// Everything of one character's stand: the 3D figure with its light and
// effects, the sounds, and the screen controls laid over the figure.
void addStand(Scene& scene, CS& selection, const Stand& stand, int character) {
  const FigureLook& look = figureLook(character);
  const CS::Row& fields = CS::row(character);
  const std::string name(look.name);
  const glm::vec3 at = standPosition(character);

  Object& plinth = scene.create(std::string(stand.key) + "Stand");
  plinth.setPosition(at);
  plinth.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = {0.98f, 0.93f, 0.82f, 1.0f},
                                  .offset = {0.0f, -0.12f, 0.0f}, .size = {1.8f, 0.24f, 1.8f}, .smooth = true});
  Figure figure = addFigure(scene, character, std::string(stand.key) + "Figure");
  figure.root.setPosition(at);
  figure.root.lookAt({kCameraAt.x, 0.0f, kCameraAt.z});
  figure.animator.setInteger("Idle", stand.idle);
  figure.animator.setSpeed(stand.idleSpeed);

  Object& light = scene.create(std::string(stand.key) + "Light");
  light.setPosition(at);
  light.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = {1.0f, 0.95f, 0.55f, 1.0f},
                                 .offset = {0.0f, 0.02f, 0.0f}, .size = {1.95f, 0.04f, 1.95f}, .smooth = true, .outline = false});
  light.add<Shape>(ShapeSettings{.primitive = Primitive::Cone, .colour = {1.0f, 0.96f, 0.6f, 0.32f},
                                 .offset = {0.0f, 3.0f, 0.0f}, .size = {2.2f, 6.0f, 2.2f}, .smooth = true, .outline = false});
  selection.*fields.light = &hidden(light);

  Object& burst = scene.create(std::string(stand.key) + "SelectEffect");
  burst.setPosition(at + glm::vec3(0.0f, 1.3f, 0.4f));
  burst.add<ParticleBurst>(ParticleBurstSettings{.count = 40, .speed = 5.0f, .lifetime = 1.2f, .size = 0.4f,
                                                 .colours = {palette::yellow, palette::pink, palette::white}, .seed = uint32_t(character)});
  selection.*fields.selectEffect = &hidden(burst);
  Object& smoke = scene.create(std::string(stand.key) + "SmokeEffect");
  // The smoke rises from behind the stand, so it frames the figure rather than hiding it.
  smoke.setPosition(at + glm::vec3(0.0f, 0.1f, -0.6f));
  smoke.add<ParticleBurst>(ParticleBurstSettings{.count = 18, .speed = 1.6f, .lifetime = 2.5f, .size = 0.6f, .gravity = 1.2f,
                                                 .colours = {palette::grey, palette::white, {0.75f, 0.85f, 0.55f, 1.0f}},
                                                 .stars = false, .seed = uint32_t(character + 10), .playOnActivate = true});
  selection.*fields.smokeEffect = &hidden(smoke);

  // Sounds: the voice, and a bank of the character's own farts.
  Object& voice = scene.create(std::string(stand.key) + "Voice");
  voice.add<AudioSource>(AudioSourceSettings{.clip = sounds(scene).voice(character), .playOnActivate = false});
  selection.*fields.voice = &voice;
  std::vector<Object*>& bank = selection.*fields.farts;
  for (int i = 0; i < SoundLibrary::kBankSize; ++i) {
    Object& fart = scene.create("farts" + name + "[" + std::to_string(i) + "]");
    fart.add<AudioSource>(AudioSourceSettings{.clip = sounds(scene).bank(character, i)});
    bank.push_back(&hidden(fart));
  }

  // Screen controls, placed over the figure as the camera sees it.
  const StandOnScreen shown = standOnScreen(character);
  const glm::vec2 feet = shown.feet, head = shown.head;
  Object& tap = addButton(scene, "tap" + name, nullptr, {.offset = shown.centre(), .size = {300.0f, feet.y - head.y}},
                          "", selection, stand.tap);
  tap.add<ButtonLook>(ButtonLookSettings{.visible = false});
  selection.*fields.text = &addLabel(scene, std::string(stand.key) + "Text", nullptr,
                                    {.offset = feet + glm::vec2(0.0f, 70.0f), .size = {320.0f, 90.0f}},
                                    {.text = name, .size = 72.0f, .colour = palette::white});
  selection.*fields.select = &addKey(scene, "select" + name, nullptr, {.offset = feet + kSelectBelowFeet, .size = {300.0f, 110.0f}},
                                    "Pick me!", selection, stand.selecter, palette::green);
  // Over the head, kept on screen for the figures at the ends of the row.
  const glm::vec2 badgeSize{360.0f, 180.0f};
  const float reach = kReferenceSize.x * 0.5f - badgeSize.x * 0.5f - 10.0f;
  const glm::vec2 badgeAt{std::clamp(head.x, -reach, reach), head.y - 10.0f};
  Object& badge = addBurstLabel(scene, "selected" + name, nullptr, {.offset = badgeAt, .size = badgeSize},
                                inked("PICKED!", 60.0f), kapowBurst(palette::yellow, palette::white));
  selection.*fields.selected = &hidden(badge);
}

// The lock over a lockable figure, with its "watch a video" button under it
// where the select button shows once the character is unlocked.
void addLock(Scene& scene, RP& rewards, const Lockable& row, int character) {
  const std::string name(figureLook(character).name);
  const StandOnScreen shown = standOnScreen(character);
  // The lock hangs on the figure's tap area: built after it, it takes the
  // taps that land on it, and the rest of the figure still sounds a fart.
  Object* tap = scene.find("tap" + name);
  assert(tap && "addLock(): build the stands, with their tap areas, before the locks");
  Object& lock = addButton(scene, "unlock" + name, tap, {.offset = shown.belly - shown.centre(), .size = {180.0f, 180.0f}},
                           "", rewards, row.unlock);
  lock.add<ButtonLook>(ButtonLookSettings{.visible = false});
  lock.add<Image>(padlock());
  rewards.*row.lock = &lock;

  // The reward component binds the press itself when it starts.
  Object& video = scene.create("video" + name, &lock);
  video.add<UiRect>(UiRectSettings{.offset = shown.feet + kSelectBelowFeet - shown.belly, .size = {300.0f, 110.0f}});
  video.add<Text>(TextSettings{.text = "Watch video", .size = 50.0f});
  video.add<Button>();
  video.add<ButtonLook>(ButtonLookSettings{.released = palette::orange});
  RewardVideo& reward = row.addReward(video);
  reward.rewardedProcess = &rewards;
  // Greyed until its advert is ready, and saying so.
  addWaitingMark(scene, video);
}

// A character's pitch on the unlock panel: a few lines of dark words.
TextSettings pitch(const char* words) {
  TextSettings text = inked(words, 50.0f);
  text.maxLines = 4;
  return text;
}

void addUnlockPanel(Scene& scene, RP& rewards) {
  // The panel's shade takes every tap around the card, so none reaches a
  // figure, a lock or a button behind it; its own buttons, built later, lie
  // on top. The stage shows dimmed through it.
  rewards.unlockPanel = &hidden(addShade(scene, "unlockPanel"));
  Object& card = scene.create("card", rewards.unlockPanel);
  card.add<UiRect>(UiRectSettings{.size = {1300.0f, 760.0f}});
  card.add<Panel>(PanelSettings{.fill = palette::yellow});
  rewards.rewardedVidText = &hidden(addLabel(scene, "rewardedVidText", nullptr, {.offset = {0.0f, -290.0f}, .size = {1200.0f, 120.0f}},
                                             inked("Unlock with a video?", 84.0f)));
  for (const Lockable& row : kLockables) {
    const int character = int(&row - kLockables) + 2;
    const std::string name(figureLook(character).name);
    rewards.*row.description = &hidden(addLabel(scene, "rewardedDes" + name, nullptr,
                                                {.offset = {-170.0f, -40.0f}, .size = {800.0f, 300.0f}}, pitch(row.pitch)));
    Object& gift = addLabel(scene, std::string(kStands[character - 1].key) + "Present", nullptr,
                            {.offset = {420.0f, -40.0f}, .size = {300.0f, 300.0f}}, {});
    gift.add<Image>(present(figureLook(character).top));
    rewards.*row.present = &hidden(gift);
  }
  rewards.buttonNo = &hidden(addKey(scene, "buttonNo", nullptr, {.offset = {-300.0f, 250.0f}, .size = {400.0f, 140.0f}},
                                    "No thanks", rewards, "NoClicked", palette::pink));
  for (const Lockable& row : kLockables) {
    const std::string name(figureLook(int(&row - kLockables) + 2).name);
    rewards.*row.yes = &hidden(addKey(scene, "buttonYes" + name, nullptr, {.offset = {300.0f, 250.0f}, .size = {400.0f, 140.0f}},
                                      "Yes!", rewards, row.yesHandler, palette::green));
  }
  Object& hand = addLabel(scene, "hand", nullptr, {.offset = {560.0f, 360.0f}, .size = {170.0f, 170.0f}}, {});
  hand.add<Image>(pointingHand());
  rewards.hand = &hidden(hand);
}

} // namespace

void buildCharacterSelect(Scene& scene) {
  MenuManager& menu = addMenuManager(scene);
  // The unlock points are loaded before any unlock check runs: this starts first.
  scene.create("rewardPoints").add<RewardPoints>();
  CS& selection = scene.create("characterSelection").add<CS>();
  RP& rewards = scene.create("rewardedProcess").add<RP>();
  rewards.characterSelection = &selection;

  addStage(scene);
  Object& jailDoor = scene.create("jailDoor");
  selection.jailDoor = &jailDoor.add<AudioSource>(AudioSourceSettings{.clip = sounds(scene).jailDoor(), .playOnActivate = false});

  // Bright letters on the burst's dark middle, as the menu's logo has them.
  selection.chooseHero = &addBurstLabel(scene, "chooseHero", nullptr,
                                        {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 110.0f}, .size = {1000.0f, 200.0f}},
                                        {.text = "Pick your farter!", .size = 100.0f, .colour = palette::yellow},
                                        kapowBurst(palette::orange, palette::purple));

  for (const Stand& stand : kStands) addStand(scene, selection, stand, int(&stand - kStands) + 1);
  // The lockable characters' select buttons start hidden: the unlock check
  // shows the ones with points.
  for (const Lockable& row : kLockables) {
    const int character = int(&row - kLockables) + 2;
    Object& select = *(selection.*CS::row(character).select);
    rewards.*row.selectBut = &hidden(select);
    addLock(scene, rewards, row, character);
  }

  selection.goBack = &addKey(scene, "goBack", nullptr, {.anchor = {0, 0}, .offset = {200, 100}, .size = {300, 130}}, "Back",
                             menu, "LoadMainMenu", palette::pink);
  addUnlockPanel(scene, rewards);
  addMusicPlayer(scene, false);
  addLoadingOverlay(scene, menu);
  // This scene's overlay shows as a whole: its words show with the backdrop.
  menu.loading->setActive(true);
  menu.reloading->setActive(true);
  selection.loadingFarts = menu.loadBG;
}

} // namespace gg
