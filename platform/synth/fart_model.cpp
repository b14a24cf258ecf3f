#include "platform/synth/fart_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/synth/dsp.h"

namespace gg {
namespace {

// The lips and the body run at half the output rate, which holds all they
// make (the outlet closes under 7 kHz), and the sound is doubled up after.
constexpr float kRate = dsp::kRate / 2.0f;

constexpr float kThreshold = 0.12f;  // pressure the lips need before they buzz
constexpr int kControl = 8;          // samples between updates of the push and the pitch
constexpr float kLongestTail = 0.15f;  // seconds the body may ring on after the push
constexpr float kRungOut = 1e-3f;      // the tail ends 60 dB under the sound's peak...
constexpr int kFade = 120;             // ...checked every 5 ms...
constexpr int kFadeOut = 240;          // ...then a 5 ms fade at the output rate
constexpr float kWeightCut = 150.0f;
constexpr float kFirstSputter = 0.05f;  // seconds after the attack before the lips may sputter shut   // Hz; under it a phone plays nothing, so neither does the fart

// A bubble bursting in the flow: a short blip that rises in pitch.
struct Bubble {
  float phase = 0.0f;
  float step = 0.0f;   // cycles per sample
  float rise = 1.0f;   // step factor per sample
  float amp = 0.0f;
  float decay = 1.0f;  // amplitude factor per sample
};

// The push on the lips over time, before sputtering: envelope, swell or
// fade, wobble and puffs.
struct Push {
  const FartParams& p;
  float flutterPhase;

  float at(float t) const {
    const float along = std::min(1.0f, t / std::max(p.length, 1e-3f));
    const float envelope = dsp::smoothstep(t / std::max(p.attack, 0.001f)) *
                           dsp::smoothstep((p.length - t) / std::max(p.release, 0.001f));
    const float swell = 1.0f + (p.driveEnd - 1.0f) * along;
    const float wobble = 1.0f + p.flutter * dsp::sine(p.flutterHz * t + flutterPhase);
    return p.drive * envelope * swell * wobble * puff(t);
  }
  // Each puff pushes for the first two thirds of its share of the length.
  float puff(float t) const {
    if (p.puffs <= 1) return 1.0f;
    const float share = p.length / float(p.puffs);
    const float edge = std::min(0.01f, share * 0.2f);
    const float local = t - share * std::floor(t / share);
    return dsp::smoothstep(local / edge) * dsp::smoothstep((share * 0.65f - local) / edge);
  }
};

// Twice the samples: each new one between two old ones by a half-band
// windowed-sinc interpolator, flat to well over 7 kHz.
constexpr int kHalfTaps = 8;
using HalfBand = std::array<float, kHalfTaps>;
HalfBand makeHalfBand() {
  HalfBand taps{};
  for (int k = 0; k < kHalfTaps; ++k) {
    const double t = double(k) + 0.5;
    const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * t / kHalfTaps) + 0.08 * std::cos(2.0 * std::numbers::pi * t / kHalfTaps);
    taps[std::size_t(k)] = float(std::sin(std::numbers::pi * t) / (std::numbers::pi * t) * window);
  }
  float sum = 0.0f;
  for (float tap : taps) sum += 2.0f * tap;
  for (float& tap : taps) tap /= sum;  // a steady level stays the same
  return taps;
}
const HalfBand kHalfBand = makeHalfBand();

std::vector<float> doubleRate(const std::vector<float>& in) {
  const std::ptrdiff_t size = std::ptrdiff_t(in.size());
  auto at = [&](std::ptrdiff_t i) { return i >= 0 && i < size ? in[std::size_t(i)] : 0.0f; };
  std::vector<float> out(in.size() * 2);
  for (std::ptrdiff_t n = 0; n < size; ++n) {
    float between = 0.0f;
    if (n >= kHalfTaps && n + kHalfTaps < size) {
      for (int k = 0; k < kHalfTaps; ++k) between += kHalfBand[std::size_t(k)] * (in[std::size_t(n - k)] + in[std::size_t(n + 1 + k)]);
    } else {
      for (int k = 0; k < kHalfTaps; ++k) between += kHalfBand[std::size_t(k)] * (at(n - k) + at(n + 1 + k));
    }
    out[std::size_t(2 * n)] = in[std::size_t(n)];
    out[std::size_t(2 * n + 1)] = between;
  }
  return out;
}

// A band-pass at unity gain in its middle.
float resonate(dsp::Svf& f, float x) {
  f.run(x);
  return f.band * f.k;
}

} // namespace

std::vector<float> synthesizeFart(const FartParams& p) {
  const int pushFrames = std::max(1, int(p.length * kRate));
  const int most = pushFrames + int(kLongestTail * kRate);
  std::vector<float> out(std::size_t(most), 0.0f);
  dsp::Noise noise(p.seed);

  const float dt = 1.0f / kRate;
  const Push push{p, noise.unit()};
  const float flap = std::clamp(p.flap, 0.05f, 4.0f);
  const float ring = std::clamp(p.bodyRing, 0.0f, 1.0f);
  const float pitchRatio = std::max(p.pitchEnd, 5.0f) / std::max(p.pitchStart, 5.0f);
  const float glide = std::max(p.glide, 0.05f);

  // Lips: opening x and its speed v; the first push pops them open.
  float x = 0.5f + 2.0f * std::max(0.0f, -p.rest), v = 0.0f;
  dsp::OnePole wander{dsp::OnePole::cutoff(6.0f * kControl, kRate)};
  dsp::OnePole gate{dsp::OnePole::cutoff(60.0f * kControl, kRate), 1.0f};
  int gapLeft = 0;
  std::array<Bubble, 6> bubbles{};
  int nextBubble = 0;

  dsp::Svf hissBand, bubbleBand, cheek, bite, weight, outlet;
  hissBand.set(p.hissHz, 1.2f, kRate);
  bubbleBand.set(1200.0f, 0.8f, kRate);
  cheek.set(std::clamp(p.bodyHz, 200.0f, 2000.0f), 1.2f + 3.0f * ring, kRate);
  bite.set(std::clamp(p.biteHz, 600.0f, 5000.0f), 1.5f + 3.0f * ring, kRate);
  weight.set(kWeightCut, 0.7071f, kRate);
  outlet.set(std::min(p.brightness, 7000.0f), 0.75f, kRate);
  dsp::DcBlocker flowDc;
  const float lift = kRate / (dsp::kTwoPi * 500.0f);  // the snap outweighs the flow above 500 Hz
  float previousFlow = 0.0f;
  float pressure = 0.0f, pressureStep = 0.0f, w = 0.0f;
  float peak = 0.0f, blockPeak = 0.0f;
  int untilCheck = kFade;
  int total = most;
  // Read once: the samples written below could otherwise, for all the
  // compiler knows, change them.
  const float rest = p.rest, hiss = p.hiss * 3.0f, wet = p.wet, body = p.body;

  for (int n = 0; n < most; ++n) {
    if (n % kControl == 0) {
      const float t = float(n) * dt;
      // Sputtering closures, each a random length; never before the push
      // has got going, so every fart is heard at once.
      const float controlDt = dt * kControl;
      gapLeft = std::max(0, gapLeft - kControl);
      const bool going = t > p.attack + kFirstSputter;
      if (gapLeft == 0 && going && p.sputter > 0.0f && noise.unit() < p.sputter * controlDt)
        gapLeft = int(p.sputterGap * kRate * noise.range(0.5f, 1.5f));
      const float open = gate.lowpass(gapLeft > 0 ? 0.0f : 1.0f);
      const float target = std::max(0.0f, push.at(t + controlDt) * open);
      pressureStep = (target - pressure) / float(kControl);
      // The lips' frequency: a glide from start to end, wandering a little.
      const float along = std::min(1.0f, t / std::max(p.length, 1e-3f));
      const float hz = p.pitchStart * std::pow(pitchRatio, std::pow(along, glide)) *
                       (1.0f + p.jitter * wander.lowpass(noise.next() * 4.0f));
      w = dsp::kTwoPi * std::max(hz, kLowestPitch);
      x += noise.next() * 1e-3f;  // air always stirs the lips a little, so they start again after a gap
    }
    pressure = std::max(0.0f, pressure + pressureStep);

    // The lips as a self-sustaining oscillator: the flow acts as negative
    // damping above the threshold and saturates as the lips swing wide.
    const float excess = pressure - kThreshold;
    v += dt * (-w * w * x + w * flap * (excess - x * x) * v);
    x += dt * v;

    // Flow through the opening, by Bernoulli, radiated mostly as its rate of
    // change: every opening and closing snaps.
    const float area = std::max(0.0f, rest + 0.5f * x);
    const float flow = area * std::sqrt(pressure);
    const float radiated = flowDc.run(flow) * 0.3f + (flow - previousFlow) * lift;
    previousFlow = flow;

    // Turbulence grows with the flow.
    const float air = noise.next();
    hissBand.run(air);
    // A floor of noise far under hearing keeps the filters out of denormal
    // numbers, which are slow, while the lips are shut.
    float source = radiated + hissBand.band * hiss * flow + air * 1e-9f;

    // Wet bubbles, more of them the more air goes through.
    if (wet > 0.0f) {
      const float wetness = std::min(1.0f, 3.0f * flow);  // even tight lips let some bubbles through
      if (noise.unit() < wet * wetness * dt) {
        Bubble& b = bubbles[std::size_t(nextBubble)];
        nextBubble = (nextBubble + 1) % int(bubbles.size());
        b.phase = 0.0f;
        b.step = noise.range(300.0f, 1400.0f) * dt;
        b.rise = std::pow(noise.range(2.0f, 8.0f), dt * 20.0f);
        b.amp = noise.range(0.3f, 1.0f) * wetness;
        b.decay = std::exp(-dt / noise.range(0.006f, 0.025f));
      }
      float wetSound = 0.0f;
      for (Bubble& b : bubbles) {
        if (b.amp < 1e-4f) continue;
        wetSound += b.amp * dsp::sine(b.phase);
        b.phase += b.step;
        if (b.phase >= 1.0f) b.phase -= 1.0f;
        b.step *= b.rise;
        b.amp *= b.decay;
      }
      bubbleBand.run(wetSound + noise.next() * 0.2f * std::abs(wetSound));
      source += bubbleBand.band * 0.4f;
    }

    // The body's two resonances give the buzz its vowel.
    const float vowel = resonate(cheek, source) + 0.7f * resonate(bite, source);
    const float coloured = (1.0f - body) * source + body * vowel * (1.0f + ring);
    weight.run(coloured);
    outlet.run(weight.high);
    const float y = outlet.low;
    out[std::size_t(n)] = y;

    // After the push, the sound ends once it has rung out.
    blockPeak = std::max(blockPeak, std::fabs(y));
    if (--untilCheck == 0) {
      untilCheck = kFade;
      if (n >= pushFrames && blockPeak < peak * kRungOut) {
        total = n + 1;
        break;
      }
      peak = std::max(peak, blockPeak);
      blockPeak = 0.0f;
    }
  }
  out.resize(std::size_t(total));
  std::vector<float> sound = doubleRate(out);

  // It closes to silence, so the clip ends on zero.
  const int fade = std::min(int(sound.size()), kFadeOut);
  for (int i = 0; i < fade; ++i) sound[sound.size() - 1 - std::size_t(i)] *= float(i) / float(fade);
  return sound;
}

} // namespace gg
