#pragma once
// Clips and an engine on the headless output, for the audio tests.
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "platform/audio/memory_audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/recorded_adverts.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace gg::audio_test {

inline constexpr double kFrame = 1.0 / 60.0;
// Either side's level for a full-scale sample at pan 0, at the game's output level.
inline const float kCentre = float(std::cos(std::numbers::pi / 4)) * MixerSettings{}.outputGain;
// Frames from the mix to what is heard: the output limiter's look-ahead.
inline constexpr std::size_t kLag = LookAheadLimiter::kLookAhead;

// A clip of `seconds` whose sample i is `sample(i)`, full scale +-1, stored
// as the game stores its sounds.
inline ClipRef makeClip(std::string name, double seconds, const std::function<float(std::size_t)>& sample) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->samples.resize(std::size_t(seconds * Clip::kSampleRate));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = Clip::quantise(sample(i));
  return clip;
}

inline ClipRef steadyClip(std::string name, double seconds, float level = 0.5f) {
  return makeClip(std::move(name), seconds, [level](std::size_t) { return level; });
}

inline float left(const MemoryAudio& audio, std::size_t frame) { return audio.output()[2 * frame]; }
inline float right(const MemoryAudio& audio, std::size_t frame) { return audio.output()[2 * frame + 1]; }
inline std::size_t framesOut(const MemoryAudio& audio) { return audio.output().size() / 2; }

// The scene an EngineRig builds; set before launch().
inline std::function<void(Scene&)>& rigScene() {
  static std::function<void(Scene&)> build;
  return build;
}

// A whole engine on in-memory services with the headless audio output.
struct EngineRig {
  MemoryStore store;
  Random random{7};
  Log log{false};
  MemoryAudio audio;
  RecordedAdverts adverts;
  Input input;
  Engine engine{Services{store, random, log, audio, adverts, input},
                SceneTable{[](Scene& scene) { rigScene()(scene); }}};

  explicit EngineRig(std::function<void(Scene&)> build) {
    rigScene() = std::move(build);
    engine.launch(0);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  Object& object(const char* name) { return *engine.scene().find(name); }
};

} // namespace gg::audio_test
