#include "race/race_scene.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/palette.h"
#include "platform/render/particle_burst.h"
#include "platform/render/shape.h"
#include "platform/scene.h"
#include "race/camera_shake.h"
#include "race/character_choice.h"
#include "race/character_worlds.h"
#include "race/destructables.h"
#include "race/finish_cameras.h"
#include "race/finish_panel.h"
#include "race/lap_management.h"
#include "race/lap_props.h"
#include "race/lap_scenery.h"
#include "race/mystery_box.h"
#include "race/pause_menu.h"
#include "race/pause_screen.h"
#include "race/planet.h"
#include "race/point_scorers.h"
#include "race/point_scorers_global.h"
#include "race/race_hud.h"
#include "race/race_layers.h"
#include "race/time_manager.h"
#include "shell/characters/figure.h"
#include "shell/global_score.h"
#include "shell/menu_manager.h"
#include "shell/run_state.h"
#include "shell/settings/player_settings.h"
#include "shell/sounds/sound_library.h"
#include "shell/ui_build.h"

namespace gg {

namespace {

using C = CharacterChoice;

// One row per character, in character-number order: the fields of
// CharacterChoice and PointScorers that name its pieces, and its cloud.
struct RunnerRow {
  const char* body;
  const char* bank;
  const char* effects;
  const char* fart;
  Object* C::*bodyField;
  std::vector<Object*> C::*bankField;
  Object* C::*effectsField;
  Object* C::*fartField;
  Object* PointScorers::*scorerField;
  glm::vec4 cloud;
};

constexpr RunnerRow kRunners[] = {
    {"jimBody", "fartSoundersJim", "jimEffects", "jimFart", &C::jimBody, &C::fartSoundersJim, &C::jimEffects, &C::jimFart, &PointScorers::jimChar, {0.62f, 0.86f, 0.22f, 1.0f}},
    {"bobBody", "fartSoundersBob", "bobEffects", "bobFart", &C::bobBody, &C::fartSoundersBob, &C::bobEffects, &C::bobFart, &PointScorers::bobChar, {0.80f, 0.86f, 0.30f, 1.0f}},
    {"kimBody", "fartSoundersKim", "kimEffects", "kimFart", &C::kimBody, &C::fartSoundersKim, &C::kimEffects, &C::kimFart, &PointScorers::kimChar, {0.96f, 0.62f, 0.86f, 1.0f}},
    {"donBody", "fartSoundersDon", "donEffects", "donFart", &C::donBody, &C::fartSoundersDon, &C::donEffects, &C::donFart, &PointScorers::donChar, {0.70f, 0.58f, 0.92f, 1.0f}},
    {"tomBody", "fartSoundersTom", "tomEffects", "tomFart", &C::tomBody, &C::fartSoundersTom, &C::tomEffects, &C::tomFart, &PointScorers::tomChar, {0.98f, 0.66f, 0.30f, 1.0f}},
};

const PlanetSettings kPlanet;

// How far to each side of the runner a fart's sparkles burst from.
constexpr float kSparkleSide = 1.2f;

// The runner's capsule round the figure, standing on its soles. The picked
// body's crosses the lap line and visits the scoring zones, so a pause, which
// fastens that body to the planet, carries it along and counts no lap.
constexpr ColliderSettings capsuleOn(int layer, LayerMask reaches) {
  return {.shape = ColliderShape::Capsule, .radius = 0.35f, .height = 1.9f, .center = {0, 0.95f, 0},
          .layer = layer, .reaches = reaches};
}

// The night sky: a far ringed giant, a moon and a dome of stars.
void addSky(Scene& scene) {
  Object& sky = scene.create("sky");
  Object& giant = scene.create("farGiant", &sky);
  giant.setPosition({-55.0f, 18.0f, -90.0f});
  giant.setLocalEulerAngles({12.0f, 0.0f, -18.0f});
  giant.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::orange, .size = glm::vec3(34.0f), .smooth = true});
  giant.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::yellow, .offset = {0, 6.0f, 0}, .size = {31.6f, 3.0f, 31.6f}, .smooth = true, .outline = false});
  giant.add<Shape>(ShapeSettings{.primitive = Primitive::Cylinder, .colour = palette::red, .offset = {0, -5.0f, 0}, .size = {32.2f, 2.6f, 32.2f}, .smooth = true, .outline = false});
  giant.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::pink, .size = {66.0f, 1.6f, 66.0f}, .smooth = true});
  Object& moon = scene.create("moon", &sky);
  moon.setPosition({40.0f, 26.0f, -70.0f});
  moon.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::purple, .size = glm::vec3(9.0f)});
  for (int i = 0; i < 60; ++i) {
    // A fixed spray of stars over the sky ahead and above.
    const float a = float(i) * 2.39996f;
    const float h = 0.1f + 0.85f * float((i * 37) % 60) / 60.0f;
    Object& star = scene.create("star", &sky);
    star.setPosition(glm::vec3(std::cos(a) * 160.0f * (1.0f - h * 0.5f), -20.0f + 150.0f * h, -120.0f + std::sin(a) * 60.0f));
    star.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = palette::white, .size = glm::vec3(0.9f + 0.8f * float(i % 3)), .outline = false});
  }
}

// A fart cloud round the runner: puffs in the character's tint billowing
// out to both sides and back, with a burst of sparkles from each side. The
// body itself stays clear: the race camera looks at it from straight
// behind, so nothing nearer the middle than the figure's own width covers it.
Object& addFartCloud(Scene& scene, const RunnerRow& row, Object& body) {
  Object& cloud = scene.create(row.fart, &body);
  cloud.setLocalPosition({0.0f, 0.45f, -0.3f});
  // x, y, z and size of the puffs of one side; the other side's mirror them.
  constexpr glm::vec4 kPuffs[] = {{0.8f, 0.0f, 0.0f, 0.45f}, {1.05f, 0.3f, -0.3f, 0.5f}, {1.3f, 0.65f, -0.55f, 0.4f}};
  for (float side : {-1.0f, 1.0f}) {
    for (const glm::vec4& puff : kPuffs)
      cloud.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = row.cloud, .offset = {side * puff.x, puff.y, puff.z}, .size = glm::vec3(puff.w), .smooth = true});
    Object& sparkles = scene.create("sparkles", &cloud);
    sparkles.setLocalPosition({side * kSparkleSide, 0.0f, -0.2f});
    sparkles.add<ParticleBurst>(ParticleBurstSettings{.count = 9, .speed = 0.8f, .lifetime = 1.0f, .size = 0.3f, .gravity = 1.5f, .colours = {row.cloud, palette::yellow, palette::white}, .stars = false, .seed = side < 0 ? 1u : 2u, .playOnActivate = true});
  }
  cloud.setActive(false);
  return cloud;
}

// The sign that the fart is charged: a halo floating over the runner's head
// (or hat), however tall the figure.
Object& addChargedHalo(Scene& scene, const RunnerRow& row, Object& body, const FigureLook& look) {
  Object& halo = scene.create(row.effects, &body);
  const float hat = look.comic == FigureFeature::TopHat ? 0.4f : 0.0f;
  halo.setLocalPosition({0.0f, look.legLength + look.torso.y + look.headSize + hat + 0.3f, 0.0f});
  halo.add<Shape>(ShapeSettings{.primitive = Primitive::Torus, .colour = palette::yellow, .size = {0.7f, 0.5f, 0.7f}, .smooth = true});
  halo.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = row.cloud, .offset = {0.35f, 0.0f, 0.0f}, .size = glm::vec3(0.14f), .smooth = true});
  halo.add<Shape>(ShapeSettings{.primitive = Primitive::Sphere, .colour = row.cloud, .offset = {-0.35f, 0.0f, 0.0f}, .size = glm::vec3(0.14f), .smooth = true});
  return halo;
}

// The runner: the five figures on top of the planet, facing the way they
// run (-z), each with its capsule, cloud, halo and bank of twenty sounds.
// Returns what crosses the lap line: the picked body, or with no character
// picked the runner itself, so such a race still ends.
Object& addRunner(Scene& scene, CharacterChoice& choice) {
  Object& character = choice.object();
  character.setPosition({0.0f, kPlanet.radius + kPlanet.trackHeight, 0.0f});
  Object* lapRunner = &character;
  Object& banks = scene.create("banks");
  for (const RunnerRow& row : kRunners) {
    const int number = int(&row - kRunners) + 1;
    Figure figure = addFigure(scene, number, row.body, &character);
    figure.root.setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    figure.root.add<Collider>(capsuleOn(race_layers::kBody, layerBit(race_layers::kZone) | layerBit(race_layers::kLapLine)));
    figure.root.setActive(false);
    if (number == runState(scene).CharacterType) lapRunner = &figure.root;
    choice.*row.bodyField = &figure.root;
    choice.*row.fartField = &addFartCloud(scene, row, figure.root);
    choice.*row.effectsField = &addChargedHalo(scene, row, figure.root, figureLook(number));
    // The bank's sound objects sit apart from the body, so hiding and
    // showing the body never replays one.
    for (int i = 0; i < SoundLibrary::kBankSize; ++i) {
      Object& sound = scene.create(std::string(row.bank) + "[" + std::to_string(i) + "]", &banks);
      sound.add<AudioSource>(AudioSourceSettings{.clip = sounds(scene).bank(number, i)});
      sound.setActive(false);
      (choice.*row.bankField).push_back(&sound);
    }
  }
  if (lapRunner == &character) character.add<Collider>(capsuleOn(race_layers::kRunner, layerBit(race_layers::kLapLine)));
  return *lapRunner;
}

} // namespace

void buildRace(Scene& scene) {
  MenuManager& menu = addMenuManager(scene);
  auto& score = scene.create("globalScore").add<GlobalScore>();

  Object& camera = scene.create("raceCamera");
  // Behind and above the runner, looking over its head at what the spin
  // brings up over the horizon.
  camera.setPosition({0.0f, kPlanet.radius + 4.0f, 7.5f});
  camera.lookAt({0.0f, kPlanet.radius - 0.5f, -7.0f});
  camera.add<Camera>(CameraSettings{.fieldOfView = 55.0f, .background = palette::night});
  scene.create("sun").add<Light>(LightSettings{.direction = {-0.5f, -1.0f, -0.4f}});
  addSky(scene);

  Planet planet = buildPlanet(scene, kPlanet);
  auto& choice = scene.create("character").add<CharacterChoice>();
  choice.world = &planet.world;
  choice.globalScore = &score;
  Object& lapRunner = addRunner(scene, choice);

  Object& shaker = scene.create("cameraShaker");
  // With reduced motion the shake comes and goes as ever, but still.
  const bool still = settingsOf(scene).reducedMotion != 0;
  shaker.add<CameraShake>(camera, CameraShakeSettings{.amplitude = still ? 0.0f : CameraShakeSettings{}.amplitude});
  shaker.setActive(false);
  choice.cameraShaker = &shaker;

  auto& zones = scene.create("pointScorersGlobal").add<PointScorersGlobal>();
  choice.pointScorersGlobal = &zones.object();
  for (Object* zone : planet.zones) {
    zones.allPointers.push_back(zone);
    auto& scorer = *zone->get<PointScorers>();
    scorer.character = &choice.object();
    scorer.cameraShaker = &shaker;
    for (const RunnerRow& row : kRunners) scorer.*row.scorerField = choice.*row.bodyField;
  }

  // A fart that blows two or more props away at once sets off the slow
  // motion; a tap on the planet is logged.
  auto& timeManager = scene.create("timeManager").add<TimeManager>();
  timeManager.characterChoice = &choice;
  zones.onBigFart.bind(timeManager, "DoSlowmotion");
  planet.world.add<Destructables>();

  auto& laps = planet.lapLine.add<LapManagement>();
  laps.playerTag = &lapRunner;
  laps.enviroMovement = &addLapScenery(scene, planet.world, laps, kPlanet);
  laps.globalScore = &score.object();
  laps.originalWorld = &planet.originalWorld;
  buildCharacterWorlds(scene, planet.world, kPlanet, laps);
  buildLapProps(scene, planet.world, kPlanet, laps);
  buildFinishCameras(scene, choice.object(), camera, laps);
  buildMysteryBox(scene, kPlanet, laps);

  auto& pause = scene.create("pauseMenu").add<PauseMenu>();
  buildRaceHud(scene, choice, score, laps, pause);
  buildFartCues(scene, choice, zones, planet.glows);
  // The race controls that go when the race ends.
  laps.characterAction = choice.characterAction;
  laps.charger = choice.fartCharger;
  laps.lapsLogo = choice.lapsLogo;
  laps.scoreLogo = choice.scoreLogo;
  laps.myScore = choice.myScore;
  laps.exitCircle = choice.exit;
  buildFinishPanel(scene, choice.object().position(), laps, menu);
  buildPauseScreen(scene, pause, choice, menu);
  addMusicPlayer(scene, true);
  addLoadingOverlay(scene, menu);
}

} // namespace gg
