#include "tools/script/verbs.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/clock.h"
#include "platform/collider.h"
#include "platform/constant_force.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "race/lap_management.h"
#include "shell/run_state.h"
#include "shell/scene_index.h"
#include "tools/script/driver.h"

namespace gg::script {

namespace {

// The bounds a script's numbers are held to when it is read, so that no
// command can run forever or wrap around.
constexpr double kLongestAdvance = 24 * 60 * 60;                // one simulated day, in seconds
constexpr int64_t kMostFrames = 24 * 60 * 60 * 60;              // one day of frames at 60 a second
constexpr double kShortestFrame = 0.001;                        // a thousand frames a second
constexpr double kLongestFrame = ClockSettings{}.maxFrameTime;  // the clock counts a longer frame as this
constexpr double kFarthestPointer = 1e6;                        // pixels from the window's corner, either way
constexpr int64_t kLargestWindow = 16384;                       // pixels a side, as large as a GL picture goes

// Exactly the range of int32_t, so the casts in `store` and `set-static` cannot change a value
// that was accepted.
Arg stored() { return whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()); }
Arg count() { return whole(0, std::numeric_limits<int32_t>::max()); }
Arg sceneIndex() { return whole(0, scenes::Count - 1); }
Arg truth() { return oneOf({"true", "false"}); }
Arg finite() { return real(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()); }

// The `ad` row admits four words, so the last return serves "not-ready". A word added to the row
// without a branch here would also be taken as not ready.
AdAnswer answerOf(const std::string& word) {
  if (word == "ready") return AdAnswer::Ready;
  if (word == "no-content") return AdAnswer::NoContent;
  if (word == "not-showable") return AdAnswer::NotShowable;
  return AdAnswer::NotReady;
}

// As above, the last return stands for the one remaining word that the `ad-result` row admits,
// "finished".
ShowResult resultOf(const std::string& word) {
  if (word == "skipped") return ShowResult::Skipped;
  if (word == "failed") return ShowResult::Failed;
  return ShowResult::Finished;
}

// The bound itself counts as near, so a tolerance of 0 asks for equality. A NaN on either side
// compares false and fails the expectation.
bool near(double a, double b, double within) { return std::fabs(a - b) <= within; }

// Spells a flag with the same two words truth() accepts, so the result can be compared with a
// script word as well as printed.
std::string yesNo(bool value) { return value ? "true" : "false"; }

std::string vector(glm::vec3 v) { return "(" + number(v.x) + "," + number(v.y) + "," + number(v.z) + ")"; }

// The vector an expectation names in its words 1 to 3 is `got`, to
// `within` of a unit each way (a millionth unless told).
void expectVector(Driver& d, const Command& c, glm::vec3 got, float within = 1e-6f) {
  const glm::vec3 want{float(c.real(1)), float(c.real(2)), float(c.real(3))};
  d.expect(c, glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(within))), vector(got));
}

// The object an expectation is about; nullptr after failing it when missing.
Object* expectedObject(Driver& d, const Command& c) {
  // A nullptr from here has already been counted as a failed expectation. The caller must return
  // without calling expect again, or one script line would count twice.
  Object* target = d.object(c.args[0]);
  if (!target) d.expect(c, false, "no object " + c.args[0]);
  return target;
}

// The component of type Part on the object an expectation is about (its
// first word); nullptr after failing the expectation when either is missing.
// `what` names the part in the failure: "no text on title".
template <class Part> Part* expectedPart(Driver& d, const Command& c, const char* what) {
  Object* target = expectedObject(d, c);
  if (!target) return nullptr;
  Part* part = target->get<Part>();
  if (!part) d.expect(c, false, std::string("no ") + what + " on " + c.args[0]);
  return part;
}

// The first component of `kind` on `path`'s object, or in the whole scene
// when no object is named; what was missing goes into `why`.
Component* componentFor(Driver& d, const std::string& kind, const std::string* path, std::string& why) {
  // The pointer returned still belongs to its object or scene, so callers use it at once and do
  // not keep it. `why` is written only when the result is nullptr. With several components of one
  // kind, the first in list order is taken.
  if (path) {
    Object* target = d.object(*path);
    if (!target) {
      why = "no such object";
      return nullptr;
    }
    for (const auto& component : target->components())
      if (component->kind() == kind) return component.get();
  } else {
    for (Component* component : d.scene()->components())
      if (component->kind() == kind) return component;
  }
  why = "no component " + kind;
  return nullptr;
}

// Tells the scene that the second named object entered or left the trigger
// volume named first.
void touchVolume(Driver& d, const Command& c, void (Scene::*event)(Object& volume, Object& other)) {
  // The event comes in as a member function pointer, so entering and leaving share one lookup. The
  // order of the words matters: the volume is first, the object that touches it second. Nothing is
  // sent unless both are found.
  Object* volume = d.object(c.args[0]);
  Object* other = d.object(c.args[1]);
  if (!volume || !other) return d.ignored(c, "no such object");
  (d.scene()->*event)(*volume, *other);
}

using enum When;

const Verb kVerbs[] = {
    // Setting up the run.
    {"seed", {whole(0, std::numeric_limits<int64_t>::max())}, Anytime,
     [](Driver& d, const Command& c) { d.reseed(uint64_t(c.integer(0))); }},
    {"store", {key(), stored()}, Anytime,
     [](Driver& d, const Command& c) { d.store().write(c.args[0], int32_t(c.integer(1))); }},
    {"frame-time", {real(kShortestFrame, kLongestFrame)}, Anytime,
     [](Driver& d, const Command& c) { d.setFrameTime(c.real(0)); }},
    // screen W H: the window is W x H pixels, for `pointer` taps and
    // screenshots. Upright (taller than wide), the game waits under the
    // turn-your-phone screen: frames pass with no game time and taps count
    // for nothing, until a sideways screen is set.
    {"screen", {whole(1, kLargestWindow), whole(1, kLargestWindow)}, Anytime,
     [](Driver& d, const Command& c) { d.setScreen({int(c.integer(0)), int(c.integer(1))}); }},
    {"launch", {optional(sceneIndex())}, Anytime,
     [](Driver& d, const Command& c) { d.launch(c.args.empty() ? 0 : int(c.integer(0))); }},
    {"set-static", {word(), stored()}, InRun,
     [](Driver& d, const Command& c) {
       int32_t* value = findRunStatic(d.app().run, c.args[0]);
       if (!value) return d.ignored(c, "no static of that name");
       *value = int32_t(c.integer(1));
     }},

    // Time.
    {"advance", {real(0, kLongestAdvance)}, InRun, [](Driver& d, const Command& c) { d.advance(c.real(0)); }},
    {"frames", {whole(0, kMostFrames)}, InRun, [](Driver& d, const Command& c) { d.runFrames(long(c.integer(0))); }},

    // What a player does.
    {"press", {word()}, InRun,
     [](Driver& d, const Command& c) {
       Object* target = d.object(c.args[0]);
       Button* button = target ? target->get<Button>() : nullptr;
       if (!button) return d.ignored(c, target ? "no button there" : "no such object");
       if (!button->press()) d.ignored(c, target->activeInScene() ? "not interactable" : "not active");
     }},
    {"long-press", {word()}, InRun,
     [](Driver& d, const Command& c) {
       Object* target = d.object(c.args[0]);
       Button* button = target ? target->get<Button>() : nullptr;
       if (!button) return d.ignored(c, target ? "no button there" : "no such object");
       if (!button->longPress()) d.ignored(c, !button->hasLongPress() ? "no long press on it" : "not pressable");
     }},
    {"call", {word(), word(), optional(word())}, InRun,
     [](Driver& d, const Command& c) {
       std::string why;
       Component* found = componentFor(d, c.args[0], c.args.size() == 3 ? &c.args[2] : nullptr, why);
       if (!found) return d.ignored(c, why);
       if (!found->invoke(c.args[1])) d.ignored(c, c.args[0] + " has no handler " + c.args[1]);
     }},
    // pointer X Y: a tap at pixel (X, Y) of the window `screen` set (1920 x
    // 1080 unless set): the button there takes it, and the game reads the
    // pointer's press on the next frame.
    {"pointer", {real(-kFarthestPointer, kFarthestPointer), real(-kFarthestPointer, kFarthestPointer)}, InRun,
     [](Driver& d, const Command& c) {
       if (!d.tap({float(c.real(0)), float(c.real(1))})) d.ignored(c, "the phone stands upright");
     }},
    {"trigger-enter", {word(), word()}, InRun,
     [](Driver& d, const Command& c) { touchVolume(d, c, &Scene::triggerEnter); }},
    {"trigger-exit", {word(), word()}, InRun,
     [](Driver& d, const Command& c) { touchVolume(d, c, &Scene::triggerExit); }},

    // The test advert network.
    {"ad", {word(), oneOf({"ready", "not-ready", "no-content", "not-showable"})}, InRun,
     [](Driver& d, const Command& c) { d.app().adverts->setAnswer(c.args[0], answerOf(c.args[1])); }},
    {"ad-result", {oneOf({"finished", "skipped", "failed"})}, InRun,
     [](Driver& d, const Command& c) { d.app().adverts->setResult(resultOf(c.args[0])); }},
    {"ad-close", {}, InRun, [](Driver& d, const Command&) { d.app().adverts->closeShowing(); }},

    // Looking.
    {"screenshot", {fileName()}, InRun,
     [](Driver& d, const Command& c) {
       const std::filesystem::path& folder = d.settings().screenshots;
       if (folder.empty()) return;
       if (!d.backends().screenshot) return d.ignored(c, "this build cannot draw");
       std::error_code error;
       std::filesystem::create_directories(folder, error);
       if (error) return d.fail(c, "cannot make " + folder.string() + ": " + error.message());
       if (!d.backends().screenshot(*d.scene(), *d.app().adverts, d.screen(), folder / (c.args[0] + ".png")))
         d.fail(c, "the picture could not be written");
     }},
    {"list", {}, InRun,
     [](Driver& d, const Command&) {
       for (const auto& each : d.scene()->objects()) {
         std::string line = each->path() + " " + (each->activeInScene() ? "active" : "inactive");
         if (auto* source = each->get<AudioSource>()) line += " plays=" + std::to_string(source->plays());
         d.print(line);
       }
     }},
    {"dump", {word()}, InRun,
     [](Driver& d, const Command& c) {
       Object* target = d.object(c.args[0]);
       if (!target) return d.ignored(c, "no such object");
       d.print(d.describe(*target));
     }},

    // Expectations.
    {"expect scene", {sceneIndex()}, InRun,
     [](Driver& d, const Command& c) {
       const int index = d.scene()->buildIndex();
       d.expect(c, index == c.integer(0), std::to_string(index));
     }},
    {"expect active", {word(), truth()}, InRun,
     [](Driver& d, const Command& c) {
       Object* target = expectedObject(d, c);
       if (target) d.expect(c, target->activeInScene() == c.yes(1), yesNo(target->activeInScene()));
     }},
    {"expect text", {word(), word()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* text = expectedPart<Text>(d, c, "text"))
         d.expect(c, text->text() == c.args[1], "\"" + text->text() + "\"");
     }},
    {"expect interactable", {word(), truth()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* button = expectedPart<Button>(d, c, "button"))
         d.expect(c, button->interactable() == c.yes(1), yesNo(button->interactable()));
     }},
    {"expect slider", {word(), finite()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* slider = expectedPart<Slider>(d, c, "slider"))
         d.expect(c, near(slider->value(), c.real(1), 1e-4), number(slider->value()));
     }},
    // expect animator OBJECT PARAM VALUE: the boolean (true, false) or
    // integer parameter PARAM of the animator on OBJECT.
    {"expect animator", {word(), word(), word()}, InRun,
     [](Driver& d, const Command& c) {
       Object* target = expectedObject(d, c);
       if (!target) return;
       auto* animator = target->get<Animator>();
       if (!animator) return d.expect(c, false, "no animator on " + c.args[0]);
       const std::string& want = c.args[2];
       if (want == "true" || want == "false")
         return d.expect(c, animator->getBool(c.args[1]) == (want == "true"), yesNo(animator->getBool(c.args[1])));
       if (!stored().fits(want))
         return d.expect(c, false, "a parameter is true, false or a whole number, not " + want);
       const int value = animator->getInteger(c.args[1]);
       d.expect(c, value == std::stoi(want), std::to_string(value));
     }},
    {"expect static", {word(), stored()}, InRun,
     [](Driver& d, const Command& c) {
       int32_t* value = findRunStatic(d.app().run, c.args[0]);
       if (!value) return d.expect(c, false, "no static of that name");
       d.expect(c, *value == c.integer(1), std::to_string(*value));
     }},
    {"expect store", {key(), stored()}, Anytime,
     [](Driver& d, const Command& c) {
       const int32_t value = d.reopenStore()->read(c.args[0]);
       d.expect(c, value == c.integer(1), std::to_string(value));
     }},
    {"expect setting", {key(), word()}, Anytime,
     [](Driver& d, const Command& c) {
       const std::optional<int32_t> value = d.reopenStore()->readSetting(c.args[0]);
       const std::string got = value ? std::to_string(*value) : "default";
       d.expect(c, got == c.args[1], got);
     }},
    {"expect timescale", {finite()}, InRun,
     [](Driver& d, const Command& c) {
       const double scale = d.app().engine->clock().timeScale();
       d.expect(c, near(scale, c.real(0), 1e-6), number(scale));
     }},
    {"expect fixed-step", {finite()}, InRun,
     [](Driver& d, const Command& c) {
       const double step = d.app().engine->clock().fixedDeltaTime();
       d.expect(c, near(step, c.real(0), 1e-6), number(step));
     }},
    {"expect log", {word()}, InRun,
     [](Driver& d, const Command& c) { d.expect(c, d.app().log.contains(c.args[0]), "no such line"); }},
    {"expect no-log", {word()}, InRun,
     [](Driver& d, const Command& c) { d.expect(c, !d.app().log.contains(c.args[0]), "the line was written"); }},
    {"expect plays", {word(), count()}, InRun,
     [](Driver& d, const Command& c) {
       const int plays = d.plays(c.args[0]);
       if (plays < 0) return d.expect(c, false, "no sound object " + c.args[0]);
       d.expect(c, plays == c.integer(1), std::to_string(plays));
     }},
    {"expect playing", {word(), truth()}, InRun,
     [](Driver& d, const Command& c) {
       auto* source = expectedPart<AudioSource>(d, c, "sound");
       if (source) d.expect(c, yesNo(source->isPlaying()) == c.args[1], yesNo(source->isPlaying()));
     }},
    {"expect ad-shown", {word(), count()}, InRun,
     [](Driver& d, const Command& c) {
       const int shown = d.app().adverts->counts(c.args[0]).shown;
       d.expect(c, shown == c.integer(1), std::to_string(shown));
     }},
    {"expect ad-asked", {word(), count()}, InRun,
     [](Driver& d, const Command& c) {
       const int asked = d.app().adverts->counts(c.args[0]).asked;
       d.expect(c, asked == c.integer(1), std::to_string(asked));
     }},
    {"expect ad-init", {count()}, InRun,
     [](Driver& d, const Command& c) {
       const int made = d.app().adverts->initializations();
       d.expect(c, made == c.integer(0), std::to_string(made));
     }},
    {"expect quit", {}, InRun,
     [](Driver& d, const Command& c) { d.expect(c, d.app().engine->quitRequested(), "still running"); }},
    // Physics: the steady push and twist on an object, how fast its body
    // turns (radians per second, within a tolerance), whether gravity pulls
    // it, whether its collider is a trigger volume.
    {"expect torque", {word(), finite(), finite(), finite()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* force = expectedPart<ConstantForce>(d, c, "constant force")) expectVector(d, c, force->settings.torque);
     }},
    {"expect force", {word(), finite(), finite(), finite()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* force = expectedPart<ConstantForce>(d, c, "constant force")) expectVector(d, c, force->settings.force);
     }},
    {"expect angular-speed", {word(), real(0, std::numeric_limits<double>::max()), real(0, std::numeric_limits<double>::max())}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* body = expectedPart<RigidBody>(d, c, "rigid body"))
         d.expect(c, near(body->angularSpeed(), c.real(1), c.real(2)), number(body->angularSpeed()));
     }},
    {"expect gravity", {word(), truth()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* body = expectedPart<RigidBody>(d, c, "rigid body"))
         d.expect(c, body->settings.useGravity == c.yes(1), yesNo(body->settings.useGravity));
     }},
    // expect position OBJECT X Y Z WITHIN: where the object stands in the
    // world, each coordinate within WITHIN units.
    {"expect position", {word(), finite(), finite(), finite(), real(0, std::numeric_limits<double>::max())}, InRun,
     [](Driver& d, const Command& c) {
       if (Object* target = expectedObject(d, c)) expectVector(d, c, target->position(), float(c.real(4)));
     }},
    {"expect trigger", {word(), truth()}, InRun,
     [](Driver& d, const Command& c) {
       if (auto* collider = expectedPart<Collider>(d, c, "collider"))
         d.expect(c, collider->settings.isTrigger == c.yes(1), yesNo(collider->settings.isTrigger));
     }},

    // As a button's navigation command: the scene changes at the end of the
    // next frame, and the run's statics stay (a race for a picked character).
    {"load", {sceneIndex()}, InRun,
     [](Driver& d, const Command& c) { d.app().engine->loadScene(int(c.integer(0))); }},
    // The laps the race's lap line has counted.
    {"expect lap-count", {count()}, InRun,
     [](Driver& d, const Command& c) {
       // A scene without a lap line fails even when 0 laps are expected, so a script that ended up
       // in the wrong scene does not pass by chance.
       const auto* laps = d.scene()->findComponent<LapManagement>();
       if (!laps) return d.expect(c, false, "no lap line in this scene");
       d.expect(c, laps->lapsDone == c.integer(0), std::to_string(laps->lapsDone));
     }},
};

} // namespace

// The table lives as long as the program, so the row pointers that parsed commands keep stay
// valid. Its rows hold vectors that are built at start-up, so no static initializer in another
// source file may rely on calling this.
std::span<const Verb> verbs() { return kVerbs; }

} // namespace gg::script
