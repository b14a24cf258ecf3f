// The tap rule: down and up on the same button presses it; the back key
// presses the scene's back control.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/sdl/press_tracker.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect.h"
#include "tests/harness.h"

namespace gg {
namespace {

// Two interactable buttons 600 units apart and a greyed one on a row of its own, with the presses
// counted by name. The handlers reach `presses` through `this`. The map is declared before the
// harness, so it is destroyed after it and outlives the handlers.
struct TapScene {
  std::map<std::string, int> presses;
  test::Harness harness{test::Harness::single([this](Scene& scene) {
    auto add = [&](const char* name, glm::vec2 offset, bool interactable) {
      Object& object = scene.create(name);
      object.add<UiRect>(UiRectSettings{.offset = offset, .size = {200, 100}});
      // The name is captured as a pointer, which lasts because the names given are string
      // literals. The first press creates the entry at zero and makes it 1; a button that was
      // never pressed has no entry at all.
      object.add<Button>(interactable).onPress([this, name] { ++presses[name]; });
    };
    add("left", {-300, 0}, true);
    add("right", {300, 0}, true);
    add("greyed", {0, 300}, false);
  })};
  Layout layout{{1280, 720}};
  PressTracker tracker;
  TapScene() { harness.launch(); }
  // Uses the same `layout` that the tests hand to the tracker, so the point lands on the button
  // the tracker will look for.
  glm::vec2 at(const char* name) { return layout.rectOf(harness.object(name)).centre(); }
};

TEST(PressRule, DownAndUpOnTheSameButtonPressesItOnce) {
  struct Case {
    const char* down;        // nullptr: on nothing
    const char* up;
    const char* pressed;     // which handler ran, nullptr: none
  };
  const Case cases[] = {
      {"left", "left", "left"},
      {"left", "right", nullptr}, // slid off onto another button
      {"left", nullptr, nullptr}, // slid off onto nothing
      {nullptr, "left", nullptr}, // came onto it from outside
      {"greyed", "greyed", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.down ? c.down : "-") << " -> " << (c.up ? c.up : "-"));
    TapScene s;
    // Near the screen's corner, away from the three buttons, which stand around its middle.
    const glm::vec2 nowhere{5, 5};
    s.tracker.down(s.harness.scene(), s.layout, c.down ? s.at(c.down) : nowhere);
    // A greyed button is held like the others; what it lacks is the press on release.
    EXPECT_EQ(s.tracker.held(), c.down ? s.harness.object(c.down).get<Button>() : nullptr);
    s.tracker.up(s.harness.scene(), s.layout, c.up ? s.at(c.up) : nowhere);
    EXPECT_EQ(s.tracker.held(), nullptr);
    // Summing over every handler also catches a press that went to the wrong button. For left to
    // right the sum must be 0, so neither the button left nor the one reached may fire.
    int total = 0;
    for (auto& [name, count] : s.presses) total += count;
    EXPECT_EQ(total, c.pressed ? 1 : 0);
    if (c.pressed) {
      EXPECT_EQ(s.presses[c.pressed], 1);
    }
  }
}

TEST(PressRule, ATapShowsOnItsKeyForAFewFramesGreyedKeysToo) {
  struct Case {
    const char* down;
    const char* up;
    const char* shown; // after the release; nullptr: nothing
  };
  for (const Case& c : {Case{"left", "left", "left"}, Case{"greyed", "greyed", "greyed"}, Case{"left", "right", nullptr}}) {
    SCOPED_TRACE(testing::Message() << c.down << " -> " << c.up);
    TapScene s;
    s.tracker.down(s.harness.scene(), s.layout, s.at(c.down));
    EXPECT_EQ(s.tracker.shown(s.harness.scene()), s.harness.object(c.down).get<Button>()) << "held down: shown at once";
    s.tracker.up(s.harness.scene(), s.layout, s.at(c.up));
    const Button* expected = c.shown ? s.harness.object(c.shown).get<Button>() : nullptr;
    for (int frame = 0; frame < PressTracker::kFlashFrames; ++frame) {
      EXPECT_EQ(s.tracker.shown(s.harness.scene()), expected) << "frame " << frame;
      s.tracker.frameDrawn();
    }
    EXPECT_EQ(s.tracker.shown(s.harness.scene()), nullptr);
  }
}

TEST(PressRule, AButtonHiddenWhileHeldIsNotPressed) {
  TapScene s;
  s.tracker.down(s.harness.scene(), s.layout, s.at("left"));
  // Hidden between down and up, with the release at the same point, so the hiding alone decides
  // the result.
  s.harness.object("left").setActive(false);
  s.tracker.up(s.harness.scene(), s.layout, s.at("left"));
  EXPECT_EQ(s.presses["left"], 0);
}

TEST(PressRule, ARepeatedReleaseDoesNotPressAgain) {
  TapScene s;
  s.tracker.down(s.harness.scene(), s.layout, s.at("right"));
  s.tracker.up(s.harness.scene(), s.layout, s.at("right"));
  // The first release has already let go of the button, so this one finds none held and the count
  // stays at 1.
  s.tracker.up(s.harness.scene(), s.layout, s.at("right"));
  EXPECT_EQ(s.presses["right"], 1);
}

TEST(PressRule, CancelForgetsTheHeldButton) {
  TapScene s;
  s.tracker.down(s.harness.scene(), s.layout, s.at("right"));
  s.tracker.cancel();
  s.tracker.up(s.harness.scene(), s.layout, s.at("right"));
  EXPECT_EQ(s.presses["right"], 0);
}

// The scene is built anew between the finger going down and coming up, by
// the engine's own launch, with nobody told to forget the press: the new
// scene's one button in the same place (mostly at the very address of the
// old one) takes no press the player began in the scene that went, and
// shows none either.
TEST(PressRule, APressBegunBeforeASceneSwapPressesNothingAfterIt) {
  int presses = 0;
  test::Harness h(test::Harness::single([&presses](Scene& scene) {
    Object& object = scene.create("only");
    object.add<UiRect>(UiRectSettings{.size = {200, 100}});
    object.add<Button>().onPress([&presses] { ++presses; });
  }));
  const Layout layout{{1280, 720}};
  PressTracker tracker;
  h.launch();
  const glm::vec2 middle = layout.rectOf(h.object("only")).centre();
  tracker.down(h.scene(), layout, middle);
  h.launch();
  EXPECT_EQ(tracker.shown(h.scene()), nullptr);
  tracker.up(h.scene(), layout, middle);
  EXPECT_EQ(presses, 0);
  // A press begun in the new scene works as ever.
  tracker.down(h.scene(), layout, middle);
  tracker.up(h.scene(), layout, middle);
  EXPECT_EQ(presses, 1);
}

TEST(BackControl, IsTheLiveButtonOfTheLastBackNamedObject) {
  test::Harness h(test::Harness::single([](Scene& scene) {
    scene.create("menu").add<Button>();
    scene.create("goBack").add<Button>();
    Object& exit = scene.create("exitMenu");
    exit.add<Button>();
    // Created after "goBack", it would win if it were active; while hidden it is passed over.
    exit.setActive(false);
    scene.create("back"); // no button: not a control
  }));
  h.launch();
  EXPECT_EQ(backControl(h.scene()), h.object("goBack").get<Button>());
  // A pause menu that opens on top brings its own way out, which wins.
  h.object("exitMenu").setActive(true);
  EXPECT_EQ(backControl(h.scene()), h.object("exitMenu").get<Button>());
  h.object("exitMenu").setActive(false);
  h.object("goBack").setActive(false);
  // "menu" is still active and has a button, but its name is not a back name, so there is no
  // fallback to it.
  EXPECT_EQ(backControl(h.scene()), nullptr);
}

} // namespace
} // namespace gg
