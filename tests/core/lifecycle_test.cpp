// Components: start-up order and timing, updates, activation, removal, and
// the sound-object rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;

// Builds a small scene whose components log their callbacks by name, then compares that log with
// the expected order. The list is one static shared by the whole process, so the fixture clears it
// before each of its tests. Tests clear it again after launching when they want just the events of
// a later step. Sound objects are checked by their play count instead of the log.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// Writes one entry per callback in the form name.callback, such as "a.update", so a plain
// comparison of strings checks both who ran and in what order.
struct Probe : Behaviour<Probe> {
  static constexpr std::string_view Kind = "Probe";
  std::string name;
  Object* activateOnStart = nullptr;
  explicit Probe(std::string n) : name(std::move(n)) {}
  void start() override {
    events().push_back(name + ".start");
    if (activateOnStart) activateOnStart->setActive(true);
  }
  void update() override { events().push_back(name + ".update"); }
  void onEnable() override { events().push_back(name + ".enable"); }
  void onDisable() override { events().push_back(name + ".disable"); }
  void onDestroy() override { events().push_back(name + ".destroy"); }
  // Logs the other object's name as well, so the entry "b.enter a" tells which of the two heard
  // the trigger.
  void onTriggerEnter(Object& other) override { events().push_back(name + ".enter " + other.name()); }
};

ClipRef clip() { return std::make_shared<Clip>(Clip{.name = "toot", .samples = std::vector<int16_t>(480, Clip::quantise(0.5f))}); }

// The order of the add calls is the build order the tests expect: a, b, hidden, child. The probes
// of hidden and child sit on objects that are inactive once the scene is built, one by its own
// flag and one through its parent.
void buildScene(Scene& s) {
  Object& a = s.create("a");
  a.add<Probe>("a");
  Object& b = s.create("b");
  b.add<Probe>("b");
  Object& hidden = s.create("hidden");
  hidden.add<Probe>("hidden");
  // The probe is added while the object is still active, yet the launch test expects no
  // "hidden.enable": enabling must wait until the scene is built.
  hidden.setActive(false);
  a.get<Probe>()->activateOnStart = nullptr;
  Object& parent = s.create("parent");
  parent.setActive(false);
  Object& child = s.create("child", &parent);
  child.add<Probe>("child");
  Object& fart = s.create("fart");
  fart.add<AudioSource>(AudioSourceSettings{.clip = clip()});
  fart.setActive(false);
  Object& nestedFart = s.create("nestedFart", &parent);
  nestedFart.add<AudioSource>(AudioSourceSettings{.clip = clip()});
}

// The harness gets its scene table here but is not launched, so each test launches it and can look
// at the state before the first frame.
struct LifecycleTest : ::testing::Test {
  Harness h{Harness::single(buildScene)};
  void SetUp() override { events().clear(); }
  int plays(const char* name) { return h.object(name).get<AudioSource>()->plays(); }
};

// Each phase finishes for both probes before the next begins: a and b are enabled, then started,
// then updated. The exact comparison also proves that hidden and child, inactive at launch, log
// nothing.
TEST_F(LifecycleTest, ActiveComponentsStartInBuildOrderBeforeTheirFirstUpdate) {
  h.launch();
  h.frames(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"a.enable", "b.enable", "a.start", "b.start", "a.update",
                                                "b.update"}));
}

TEST_F(LifecycleTest, AnObjectIsActiveOnlyWhenItAndAllItsParentsAre) {
  h.launch();
  Object& parent = h.object("parent");
  Object& child = h.object("child");
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInScene());
  parent.setActive(true);
  EXPECT_TRUE(child.activeInScene());
  // The child's own flag is now off. Switching the parent off and on must leave that flag alone,
  // so the child stays inactive under an active parent.
  child.setActive(false);
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_FALSE(child.activeInScene());
}

TEST_F(LifecycleTest, AComponentActivatedLaterStartsInThatFrameOnceAndKeepsItsStart) {
  h.launch();
  events().clear();
  h.object("hidden").setActive(true);
  h.frames(1);
  // Hiding and showing between two frames adds one disable and a second enable but no second
  // start. The two updates come from the two frames run while the object was active.
  h.object("hidden").setActive(false);
  h.object("hidden").setActive(true);
  h.frames(1);
  const auto& e = events();
  EXPECT_EQ(std::count(e.begin(), e.end(), "hidden.start"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "hidden.enable"), 2);
  EXPECT_EQ(std::count(e.begin(), e.end(), "hidden.disable"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "hidden.update"), 2);
}

TEST_F(LifecycleTest, InactiveComponentsAreNotUpdatedAndHearNoTriggers) {
  h.launch();
  events().clear();
  h.scene().triggerEnter(h.object("hidden"), h.object("a"));
  h.scene().triggerEnter(h.object("b"), h.object("a"));
  h.frames(1);
  // The search is for the name anywhere in an entry, so it would also catch "a.enter hidden": an
  // inactive object neither hears a trigger nor is announced to its partner.
  for (const auto& e : events()) EXPECT_EQ(e.find("hidden"), std::string::npos) << e;
  EXPECT_NE(std::find(events().begin(), events().end(), "b.enter a"), events().end());
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrame) {
  h.launch();
  Object& b = h.object("b");
  // remove() just marks the component. It can still be looked up and still gets its update in the
  // coming frame; its onDisable and onDestroy follow after the updates.
  b.remove(*b.get<Probe>());
  EXPECT_NE(b.get<Probe>(), nullptr);
  events().clear();
  h.frames(1);
  EXPECT_EQ(b.get<Probe>(), nullptr);
  EXPECT_EQ(events(), (std::vector<std::string>{"a.update", "b.update", "b.disable", "b.destroy"}));
}

// The count moves at once when a component is added, but for a removal it moves at the end of the
// frame, when the component really leaves. Activation leaves it alone, since the set of components
// stays the same.
TEST_F(LifecycleTest, TheScenesComponentChangesCountEveryJoiningAndLeavingOnly) {
  h.launch();
  const auto changes = [&] { return h.scene().componentChanges(); };
  const uint64_t built = changes();
  h.frames(2);
  h.object("hidden").setActive(true);
  h.frames(1);
  EXPECT_EQ(changes(), built) << "frames and showing a hidden component change none";
  h.object("a").add<Probe>("late");
  EXPECT_EQ(changes(), built + 1) << "a component joining counts";
  Object& b = h.object("b");
  b.remove(*b.get<Probe>());
  EXPECT_EQ(changes(), built + 1) << "a removal counts once it is done";
  h.frames(1);
  EXPECT_GT(changes(), built + 1) << "a component leaving counts";
}

// Horns: a kind with kinds of its own, one of them final.
struct Horn : Component {
  std::string_view kind() const override { return "Horn"; }
};
struct Tuba : Horn {
  std::string_view kind() const override { return "Tuba"; }
};
struct Trumpet final : Horn {
  std::string_view kind() const override { return "Trumpet"; }
};

// Tuba and Trumpet answer kind() with their own names, so a lookup of Horn cannot rely on
// comparing that name. With several matches the one added first wins, here the tuba; with none the
// result is null.
TEST(ComponentLookup, AComponentIsFoundByItsOwnClassAndByTheClassesItComesFrom) {
  Harness h(Harness::single([](Scene& s) {
    Object& band = s.create("band");
    band.add<Tuba>();
    band.add<Trumpet>();
  }));
  h.launch();
  const Object& band = h.object("band");
  const Component* tuba = band.components()[0].get();
  const Component* trumpet = band.components()[1].get();
  EXPECT_EQ(band.get<Horn>(), tuba) << "the first horn, of a kind of its own";
  EXPECT_EQ(band.get<Trumpet>(), trumpet) << "a final class, after a horn of another kind";
  EXPECT_EQ(h.scene().findComponent<Trumpet>(), trumpet);
  EXPECT_EQ(band.get<Tuba>(), tuba);
  EXPECT_EQ(h.scene().findComponent<Probe>(), nullptr) << "no probe in the band";
}

// A component with nothing to do each frame.
struct Idle : Behaviour<Idle> {
  static constexpr std::string_view Kind = "Idle";
};

TEST_F(LifecycleTest, UpdatesKeepBuildOrderPastRemovedAndIdleComponents) {
  h.launch();
  h.object("b").add<Idle>();
  h.frames(1);
  Object& a = h.object("a");
  a.remove(*a.get<Probe>());
  h.frames(1);
  events().clear();
  h.object("hidden").setActive(true);
  // The new probe sits on the first object but joins the scene last, so it updates after b and
  // hidden. The order follows when a component was added, not where its object stands.
  h.object("a").add<Probe>("a2");
  h.frames(2);
  EXPECT_EQ(events(), (std::vector<std::string>{"hidden.enable", "a2.enable", "hidden.start", "a2.start", "b.update",
                                                "hidden.update", "a2.update", "b.update", "hidden.update",
                                                "a2.update"}));
}

TEST_F(LifecycleTest, AComponentHiddenAndShownAgainUpdatesInItsBuildPlace) {
  h.launch();
  h.object("hidden").setActive(true);
  h.frames(1);
  h.object("a").setActive(false);
  h.frames(1);
  // After a frame of absence a must update ahead of b again, not at the end of the list. The log
  // is cleared after this call, so its enable is not part of the comparison.
  h.object("a").setActive(true);
  events().clear();
  h.frames(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"a.update", "b.update", "hidden.update"}));
}

TEST_F(LifecycleTest, AComponentShownAndRemovedBeforeItsFirstFixedStepGoesCleanly) {
  h.launch();
  h.frames(1);
  Object& hidden = h.object("hidden");
  hidden.setActive(true);
  hidden.remove(*hidden.get<Probe>());
  h.engine.frame(0.001); // too short for a fixed step: it is gone before it could take one
  // Cleared after the short frame, because the probe was still in place while that frame ran and
  // may have logged an update.
  events().clear();
  h.frames(3); // fixed steps now; under the sanitizers a stale entry would be a use after free
  EXPECT_EQ(std::count(events().begin(), events().end(), "hidden.update"), 0);
  EXPECT_EQ(std::count(events().begin(), events().end(), "a.update"), 3);
}

// The probes of hidden and child were never active and so never started, yet they too must get
// onDestroy when their scene is left.
TEST_F(LifecycleTest, LeavingTheSceneDestroysEveryComponent) {
  h.launch();
  events().clear();
  h.engine.loadScene(1);
  h.frames(1);
  for (const char* name : {"a.destroy", "b.destroy", "hidden.destroy", "child.destroy"})
    EXPECT_NE(std::find(events().begin(), events().end(), name), events().end()) << name;
}

// The count is read right after setActive, with no frame between, so the sound must start on
// activation itself. Setting an active object active again is no change and plays nothing.
TEST_F(LifecycleTest, ASoundObjectPlaysEachTimeItBecomesActiveAndNotWhenAlreadyActive) {
  h.launch();
  EXPECT_EQ(plays("fart"), 0) << "built inactive: no sound at scene start";
  h.object("fart").setActive(true);
  EXPECT_EQ(plays("fart"), 1);
  h.object("fart").setActive(true);
  EXPECT_EQ(plays("fart"), 1);
  h.object("fart").setActive(false);
  h.object("fart").setActive(true);
  EXPECT_EQ(plays("fart"), 2);
}

// The sound object's own flag is on from the start; what changes is its parent's, and that must
// reach it like an activation of its own.
TEST_F(LifecycleTest, ASoundObjectUnderAnInactiveParentPlaysWhenTheParentIsActivated) {
  h.launch();
  EXPECT_EQ(plays("nestedFart"), 0);
  h.object("parent").setActive(true);
  EXPECT_EQ(plays("nestedFart"), 1);
}

// Marks another component for removal from its own onDisable or onDestroy,
// and runs a sequence that touches its own state every frame.
struct Chain : Behaviour<Chain> {
  static constexpr std::string_view Kind = "Chain";
  std::string name;
  Component* removeOnDisable = nullptr;
  Component* removeOnDestroy = nullptr;
  int ticks = 0;
  explicit Chain(std::string n) : name(std::move(n)) {}
  void start() override { startSequence(Tick()); }
  void onDisable() override { note(".disable", removeOnDisable); }
  void onDestroy() override { note(".destroy", removeOnDestroy); }
  // Logs before it marks, and the mark lands while the scene is already busy removing components.
  // Marking a component that has already had its onDestroy must not run its callbacks twice.
  void note(const char* what, Component* removes) {
    events().push_back(name + what);
    if (removes) removes->object().remove(*removes);
  }
  // The loop never ends by itself, so the sequence leaves the scheduler only when its component
  // goes. Waking later would write ticks into a destroyed component.
  Task<> Tick() {
    for (;;) {
      co_await wait(0.0);
      ++ticks;
    }
  }
};

// first's onDisable removes middle; last's onDestroy removes first, which sits
// earlier in the scene's list.
void buildChain(Scene& s) {
  Chain& first = s.create("first").add<Chain>("first");
  Chain& middle = s.create("middle").add<Chain>("middle");
  Chain& last = s.create("last").add<Chain>("last");
  // The links are set once the three components exist. Removing last marks first, and removing
  // first marks middle, so one mark must clear the scene.
  first.removeOnDisable = &middle;
  last.removeOnDestroy = &first;
}

struct NestedRemoval {
  std::vector<const char*> marked;
  std::vector<std::string> order;
};

TEST(NestedRemovals, EveryComponentMarkedByAnotherRemovalGoesOnceWithItsSequences) {
  // In the second case last is marked before first, yet first goes first: marks are served in the
  // scene's order. Middle, marked meanwhile by first, waits for the next round, after last. Then
  // last's onDestroy still reaches first through its pointer, so first must stay allocated until
  // the round is over.
  const NestedRemoval cases[] = {
      {{"last"}, {"last.disable", "last.destroy", "first.disable", "first.destroy", "middle.disable", "middle.destroy"}},
      {{"last", "first"},
       {"first.disable", "first.destroy", "last.disable", "last.destroy", "middle.disable", "middle.destroy"}},
  };
  for (const NestedRemoval& c : cases) {
    SCOPED_TRACE(std::to_string(c.marked.size()) + " marked in the frame");
    // Each case needs a scene of its own, since the one before ends with no components left.
    Harness h{Harness::single(buildChain)};
    h.launch();
    h.frames(1);
    events().clear();
    for (const char* name : c.marked) h.object(name).remove(*h.object(name).get<Chain>());
    h.frames(1);
    EXPECT_EQ(events(), c.order);
    EXPECT_EQ(h.scene().scheduler().size(), 0u);
    EXPECT_TRUE(h.scene().components().empty());
    h.frames(3); // no sequence may wake on a component that is gone
  }
}

} // namespace
} // namespace gg
