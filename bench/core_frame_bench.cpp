// What one frame of the loop costs with a busy scene: many components that
// update every frame and many timed sequences asleep in long waits. Sleeping
// sequences sit in a queue ordered by wake time, so their number should not
// change the cost of a frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/component.h"
#include "tests/harness.h"

namespace gg {
namespace {

using test::kFrame;
constexpr int kActiveComponents = 1000;

// The smallest useful every-frame work.
class Ticker : public Behaviour<Ticker> {
public:
  static constexpr std::string_view Kind = "Ticker";
  uint64_t ticks = 0;

protected:
  void update() override { benchmark::DoNotOptimize(++ticks); }
};

// Starts `count` sequences that each wait far longer than any run.
class Sleepers : public Behaviour<Sleepers> {
public:
  static constexpr std::string_view Kind = "Sleepers";
  explicit Sleepers(int count) : count_(count) {}

protected:
  void start() override {
    for (int i = 0; i < count_; ++i) startSequence(Nap());
  }

private:
  Task<> Nap() { co_await wait(1.0e9); }
  int count_;
};

// Scene builders are plain functions, so the scene's size comes through here.
int gSleeping = 0;

void buildBusyScene(Scene& scene) {
  for (int i = 0; i < kActiveComponents; ++i) scene.create("ticker").add<Ticker>();
  scene.create("sleepers").add<Sleepers>(gSleeping);
}

void FrameWithSleepingSequences(benchmark::State& state) {
  gSleeping = int(state.range(0));
  // The engine on in-memory services, as the scene tests run it.
  test::Harness bench{test::Harness::single(buildBusyScene)};
  bench.launch();
  bench.engine.frame(kFrame); // past the scene's first frame
  if (bench.engine.scene().scheduler().size() != size_t(gSleeping)) {
    state.SkipWithError("the sleeping sequences did not all start");
    return;
  }
  for (auto _ : state) bench.engine.frame(kFrame);
  state.SetComplexityN(state.range(0));
  state.counters["sleeping"] = double(gSleeping);
  state.counters["components"] = kActiveComponents;
}

// Starting `count` sequences on one component, and ending them all with it:
// each start and each end should cost the same however many already run.
void StartAndEndSequences(benchmark::State& state) {
  gSleeping = int(state.range(0));
  for (auto _ : state) {
    test::Harness bench{test::Harness::single([](Scene& scene) { scene.create("sleepers").add<Sleepers>(gSleeping); })};
    bench.launch(); // the start-up starts them all
    Object& sleepers = bench.object("sleepers");
    sleepers.remove(*sleepers.get<Sleepers>());
    bench.engine.frame(kFrame); // the removal ends them all
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(StartAndEndSequences)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK(FrameWithSleepingSequences)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kNanosecond)
    ->Complexity();

} // namespace
} // namespace gg

BENCHMARK_MAIN();
