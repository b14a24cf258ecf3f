// Sound: how long the whole set takes to make and how much it holds, what the
// mixer costs per device callback, and how long a press takes to be heard.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/memory_audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/recorded_adverts.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "shell/sounds/sound_library.h"

namespace gg {
namespace {

// The whole designed set, from nothing; the argument is how many workers
// help the calling thread.
void BM_SynthesizeFullSet(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    SoundLibrary library;
    library.prepareAll(1 + int(state.range(0)));
    bytes = library.bytesHeld();
  }
  state.counters["sounds"] = CatalogueLayout::kCount;
  state.counters["MB_held"] = double(bytes) / 1e6;
}
BENCHMARK(BM_SynthesizeFullSet)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A soundboard fart pressed before any worker made it: made there and then,
// on the game thread, in the frame of the press.
void BM_SoundMadeOnPress(benchmark::State& state) {
  std::unique_ptr<SoundLibrary> library;
  for (auto _ : state) {
    state.PauseTiming();
    library = std::make_unique<SoundLibrary>();
    const ClipRef fart = library->soundboard(57).clip;
    state.ResumeTiming();
    benchmark::DoNotOptimize(fart->samples.data());
  }
}
BENCHMARK(BM_SoundMadeOnPress)->Unit(benchmark::kMillisecond);

// One device callback of 256 frames with 32 voices playing.
void BM_Mixer32Voices256(benchmark::State& state) {
  const std::vector<int16_t> clip(48000 * 3, Clip::quantise(0.3f));
  Mixer mixer;
  for (int v = 0; v < 32; ++v)
    mixer.send({.type = MixerCommand::Type::Play, .slot = uint8_t(v), .voice = VoiceId(v + 1), .samples = clip.data(),
                .length = uint32_t(clip.size()), .startFrame = uint32_t(v * 997), .gainLeft = 0.7f, .gainRight = 0.7f,
                .loop = true});
  mixer.applyCommands();
  std::vector<float> out(256 * 2);
  for (auto _ : state) {
    mixer.applyCommands();
    mixer.render(out.data(), 256);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["budget_ms"] = 256.0 / 48.0;
}
BENCHMARK(BM_Mixer32Voices256)->Unit(benchmark::kMicrosecond);

// A button that farts on a press, the way the race's fart button does.
class FartOnPress final : public Behaviour<FartOnPress> {
public:
  static constexpr std::string_view Kind = "FartOnPress";

protected:
  void update() override {
    if (input().pointerPressed()) object().get<AudioSource>()->play();
  }
};

std::function<void(Scene&)>& benchScene() {
  static std::function<void(Scene&)> build;
  return build;
}

// From a press to the first sample of its sound in the mixer's output, at 60
// frames per second, for presses spread evenly over a frame. The headless
// output renders in 256-frame blocks with the device's timing, so this is the
// device's figure up to the device's own output latency.
void BM_PressToFirstSample(benchmark::State& state) {
  constexpr double kFrame = 1.0 / 60.0;
  constexpr int kPresses = 100;
  const SoundLibrary library;
  const ClipRef fart = library.bank(1, 0);
  *fart;  // made before the clock starts: BM_SoundMadeOnPress times the making
  double sum = 0.0, worst = 0.0;
  for (auto _ : state) {
    sum = worst = 0.0;
    for (int p = 0; p < kPresses; ++p) {
      MemoryStore store;
      Random random;
      Log log(false);
      MemoryAudio audio;
      RecordedAdverts adverts;
      Input input;
      benchScene() = [&](Scene& scene) {
        Object& button = scene.create("button");
        button.add<AudioSource>(AudioSourceSettings{.clip = fart, .playOnActivate = false});
        button.add<FartOnPress>();
      };
      Engine engine(Services{store, random, log, audio, adverts, input},
                    SceneTable{[](Scene& scene) { benchScene()(scene); }});
      engine.launch(0);
      for (int f = 0; f < 10; ++f) engine.frame(kFrame);
      // The press lands somewhere inside the next frame's interval.
      const double pressAt = 10 * kFrame + (p + 0.5) / kPresses * kFrame;
      input.queuePress({100, 100});
      for (int f = 0; f < 6; ++f) engine.frame(kFrame);
      const std::vector<float>& out = audio.output();
      const auto first = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; });
      const double firstAt = double((first - out.begin()) / 2) / Clip::kSampleRate;
      const double latency = (firstAt - pressAt) * 1000.0;
      sum += latency;
      worst = std::max(worst, latency);
    }
  }
  state.counters["mean_ms"] = sum / kPresses;
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PressToFirstSample)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gg

BENCHMARK_MAIN();
