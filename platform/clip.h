#pragma once
// Clips, and what sound objects hold of them. The game's sounds are
// synthesized, not loaded, so a clip can be handed out before it is made: it
// is made the first time anyone needs its samples, and a scene pays only for
// the sounds it plays.
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gg {

// A sound, as mono 16-bit samples at the output rate: the whole sound set
// lives in memory, and 16 bits hold it at half the size of floats with no
// difference anyone can hear. A stored sample s plays as s / kFullScale.
struct Clip {
  static constexpr int kSampleRate = 48000;
  static constexpr float kFullScale = 32768.0f;
  std::string name;
  std::vector<int16_t> samples;
  double length() const { return double(samples.size()) / kSampleRate; }
  // Sample `i` as it plays, full scale +-1.
  float at(std::size_t i) const { return samples[i] / kFullScale; }
  // The stored sample nearest `value` (full scale +-1), halves away from
  // zero; anything past full scale is held at the end of the range rather
  // than wrapping. Rounds as std::lround does, but inline: the whole set is
  // some 36 million samples, and the library call would add near a tenth to
  // the synthesis.
  static int16_t quantise(float value) {
    const float scaled = std::clamp(value * kFullScale, -32768.0f, 32767.0f);
    const int whole = int(scaled);
    const float rest = scaled - float(whole);  // exact: `scaled` is far under 2^23
    return int16_t(whole + (rest >= 0.5f) - (rest <= -0.5f));
  }
};

// A clip made the first time it is needed, by whichever thread needs it
// first. A thread that needs it while another is making it waits for that
// one clip rather than making it twice.
class ClipOnDemand {
public:
  explicit ClipOnDemand(std::function<Clip()> make) : make_(std::move(make)) {}
  ClipOnDemand(const ClipOnDemand&) = delete;
  ClipOnDemand& operator=(const ClipOnDemand&) = delete;

  // The clip: made here and now when nobody has begun it.
  const Clip& get();
  // Makes the clip here when nobody has begun it, and returns at once when
  // somebody has: a background worker never waits on another thread.
  void makeUnlessBegun();
  bool ready() const { return state_.load(std::memory_order_acquire) == Ready; }

private:
  enum State : int { Waiting, Making, Ready };
  bool claim();
  void make();

  std::function<Clip()> make_;
  std::atomic<int> state_{Waiting};
  Clip clip_;  // written once, before the state becomes Ready
};

// What a sound object holds: a clip already made, or one made on demand.
// Copies share the clip. Testing it never makes the clip; reading it does,
// on the reading thread, so an audio output reads it on the game thread
// before the mixer sees any sample.
class ClipRef {
public:
  ClipRef() = default;
  ClipRef(std::nullptr_t) {}
  ClipRef(std::shared_ptr<const Clip> made) : made_(std::move(made)) {}
  ClipRef(std::shared_ptr<Clip> made) : made_(std::move(made)) {}
  ClipRef(std::shared_ptr<ClipOnDemand> onDemand) : onDemand_(std::move(onDemand)) {}

  // There is a clip, made or not.
  explicit operator bool() const { return made_ || onDemand_; }
  // Its samples are there: reading it costs nothing.
  bool ready() const { return made_ || (onDemand_ && onDemand_->ready()); }
  const Clip& operator*() const {
    assert(*this && "ClipRef: read an empty clip reference; test it first");
    return made_ ? *made_ : onDemand_->get();
  }
  const Clip* operator->() const { return &**this; }

private:
  std::shared_ptr<const Clip> made_;
  std::shared_ptr<ClipOnDemand> onDemand_;
};

} // namespace gg
