// Timed sequences: when steps run, stopping, and how they end with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness.h"

namespace gg {
namespace {

using test::Harness;
using test::kFrame;

// Records, for each step, the frame it ran in.
struct Steps : Behaviour<Steps> {
  static constexpr std::string_view Kind = "Steps";
  std::vector<std::pair<std::string, uint64_t>> log;
  // Id of the StopsItself run. The test stores it after startSequence returns, so the coroutine
  // may read it only after its first wait.
  uint64_t sequence = 0;

  void mark(const char* what) { log.emplace_back(what, time().frame()); }

  Task<> TwoWaits() {
    mark("first");
    co_await wait(1.0);
    mark("after 1");
    co_await wait(0.5);
    mark("after 1.5");
  }
  // Twenty waits of 0.1 s come due at 2.0 s, which is 120 frames of 1/60 s. If each were counted
  // from the frame it resumed on and slipped by one, they would take 7 frames each and end at 140.
  Task<> TwentyTenths() {
    for (int i = 0; i < 20; ++i) co_await wait(0.1);
    mark("after 2");
  }
  Task<bool> ready(bool answer) {
    co_await wait(0.25);
    co_return answer;
  }
  // Each ready() takes 0.25 s, or 15 frames, so "yes" is due 15 frames after the start and "no" 30
  // frames after it.
  Task<> Nested() {
    const bool yes = co_await ready(true);
    if (yes) mark("yes");
    const bool no = co_await ready(false);
    if (!no) mark("no");
  }
  // Waits before it marks, so nothing is logged in the frame that starts it. It has no end of its
  // own, which lets the tests see whether losing an owner ends it.
  Task<> Forever() {
    for (;;) {
      co_await wait(0.0);
      mark("tick");
    }
  }
  Task<> StopsItself() {
    // Lets startSequence return its id first; the opening part of a coroutine runs inside that
    // call, when `sequence` is still 0.
    co_await wait(0.0);
    mark("before");
    // Stopping does not cut off the code that is running: the coroutine goes on to its next
    // co_await and is not resumed from there.
    stopSequence(sequence);
    co_await wait(0.0);
    mark("never");
  }
};

struct SequenceTest : ::testing::Test {
  Harness h{Harness::single([](Scene& s) { s.create("steps").add<Steps>(); })};
  Steps& steps() { return *h.object("steps").get<Steps>(); }
  void SetUp() override { h.launch(); }
  // Gives the frame of the first entry with that label, or 0 if the step has not run, so an
  // expected 0 means "not yet".
  uint64_t frameOf(const std::string& what) {
    for (auto& [name, frame] : steps().log)
      if (name == what) return frame;
    return 0;
  }
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsResumeOnTheFirstFrameAfter) {
  const uint64_t start = h.engine.clock().frame();
  steps().startSequence(steps().TwoWaits());
  EXPECT_EQ(frameOf("first"), start);
  h.frames(59);
  EXPECT_EQ(frameOf("after 1"), 0u);
  h.frames(1);
  EXPECT_EQ(frameOf("after 1"), start + 60);
  h.frames(30);
  EXPECT_EQ(frameOf("after 1.5"), start + 90);
}

TEST_F(SequenceTest, ChainedWaitsLandOnTheirSumNotOnFrameRoundedSteps) {
  const uint64_t start = h.engine.clock().frame();
  steps().startSequence(steps().TwentyTenths());
  h.frames(125);
  EXPECT_EQ(frameOf("after 2"), start + 120);
}

TEST_F(SequenceTest, LongFramesStillResumeOnTheFirstFrameAfterTheDueTime) {
  const uint64_t start = h.engine.clock().frame();
  steps().startSequence(steps().TwoWaits());
  h.frames(4, 0.3); // clamped to 0.25 s each: 1.0 s after four frames
  EXPECT_EQ(frameOf("after 1"), start + 4);
}

TEST_F(SequenceTest, LowerTimeScaleStretchesWaits) {
  h.engine.clock().setTimeScale(0.5);
  const uint64_t start = h.engine.clock().frame();
  steps().startSequence(steps().TwoWaits());
  // At half scale 120 frames of 1/60 s add up to 1.0 s of scaled time, which is what wait()
  // counts.
  h.frames(120);
  EXPECT_EQ(frameOf("after 1"), start + 120);
}

TEST_F(SequenceTest, ATimeScaleOfZeroHoldsEverySequence) {
  steps().startSequence(steps().TwoWaits());
  h.engine.clock().setTimeScale(0.0);
  h.frames(600);
  EXPECT_EQ(frameOf("after 1"), 0u);
}

TEST_F(SequenceTest, AWaitOfZeroResumesOnTheNextFrame) {
  steps().startSequence(steps().Forever());
  EXPECT_TRUE(steps().log.empty());
  h.frames(3);
  EXPECT_EQ(steps().log.size(), 3u);
}

TEST_F(SequenceTest, AnAwaitedTaskRunsInsideItsSequenceAndHandsBackItsResult) {
  steps().startSequence(steps().Nested());
  h.frames(14);
  EXPECT_EQ(frameOf("yes"), 0u);
  h.frames(1);
  EXPECT_NE(frameOf("yes"), 0u);
  h.frames(15);
  EXPECT_EQ(frameOf("no"), frameOf("yes") + 15);
}

TEST_F(SequenceTest, AStoppedSequenceRunsNoneOfItsRemainingSteps) {
  const uint64_t id = steps().startSequence(steps().TwoWaits());
  h.frames(10);
  steps().stopSequence(id);
  EXPECT_FALSE(steps().sequenceRunning(id));
  h.frames(120);
  // The one entry is "first", logged inside startSequence before the stop.
  EXPECT_EQ(steps().log.size(), 1u);
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
  steps().sequence = steps().startSequence(steps().StopsItself());
  h.frames(3);
  EXPECT_NE(frameOf("before"), 0u);
  EXPECT_EQ(frameOf("never"), 0u);
  EXPECT_FALSE(steps().sequenceRunning(steps().sequence));
}

TEST_F(SequenceTest, ManySequencesOfOneKindRunSideBySide) {
  for (int i = 0; i < 3; ++i) steps().startSequence(steps().TwoWaits());
  h.frames(90);
  int done = 0;
  for (auto& entry : steps().log) done += entry.first == "after 1.5";
  EXPECT_EQ(done, 3);
}

TEST_F(SequenceTest, SequencesEndWithTheirScene) {
  steps().startSequence(steps().Forever());
  EXPECT_EQ(h.scene().scheduler().size(), 1u);
  // Scene 1 comes from the same builder, so it has a Steps of its own but no sequence started; a
  // count of 1 would mean the old one had carried over.
  h.engine.loadScene(1);
  h.frames(1);
  EXPECT_EQ(h.scene().scheduler().size(), 0u);
}

TEST_F(SequenceTest, SequencesEndWhenTheirComponentIsRemoved) {
  steps().startSequence(steps().Forever());
  h.object("steps").remove(steps());
  EXPECT_NE(h.object("steps").get<Steps>(), nullptr) << "still found until the end of the frame";
  h.frames(1);
  EXPECT_EQ(h.object("steps").get<Steps>(), nullptr);
  EXPECT_EQ(h.scene().scheduler().size(), 0u);
}

// Runs the steps of another component, `lender`, in sequences of its own.
struct Borrower : Behaviour<Borrower> {
  static constexpr std::string_view Kind = "Borrower";
  // Set by the scene builder and not owned; the lender can go while a borrower's sequence is still
  // running its coroutine.
  Steps* lender = nullptr;
  Task<> AwaitsLender() {
    co_await wait(0.0);
    co_await lender->Forever();
  }
};

struct Borrowing {
  const char* name;
  bool awaited;        // the lender's coroutine is awaited inside the borrower's own
  const char* removed; // the object whose component goes
};

TEST(BorrowedSequence, EndsWhenEitherComponentGoes) {
  const Borrowing cases[] = {
      {"started, lender goes", false, "steps"},
      {"started, borrower goes", false, "borrower"},
      {"awaited, lender goes", true, "steps"},
      {"awaited, borrower goes", true, "borrower"},
  };
  for (const Borrowing& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h{Harness::single([](Scene& s) {
      Steps& lender = s.create("steps").add<Steps>();
      s.create("borrower").add<Borrower>().lender = &lender;
    })};
    h.launch();
    Borrower& borrower = *h.object("borrower").get<Borrower>();
    borrower.startSequence(c.awaited ? borrower.AwaitsLender() : borrower.lender->Forever());
    // In the awaited cases the first frame ends the borrower's own wait and enters Forever, and
    // the second brings the first tick; one frame would leave the log empty.
    h.frames(2);
    EXPECT_FALSE(borrower.lender->log.empty());
    Object& going = h.object(c.removed);
    going.remove(*going.components().front());
    h.frames(1);
    EXPECT_EQ(h.scene().scheduler().size(), 0u);
    h.frames(2); // the lender's steps must not run on a component that is gone
  }
}

} // namespace
} // namespace gg
