#include "platform/synth/fart_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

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
constexpr int kFadeIn = 96;            // 2 ms at the output rate: the lips part without a click
constexpr float kWeightCut = 150.0f;   // Hz; under it a phone plays nothing, so neither does the fart
constexpr float kFirstSputter = 0.05f; // seconds after the attack before the lips may sputter shut
constexpr float kSoftFloor = 2.0f;     // the lips start to resist a lower pitch this far over kLowestPitch

// A bubble bursting in the flow: a short blip that rises in pitch.
struct Bubble {
  float phase = 0.0f;
  float step = 0.0f;   // cycles per sample
  float rise = 1.0f;   // step factor per sample
  float amp = 0.0f;
  float decay = 1.0f;  // amplitude factor per sample
};

// The push on the lips over time, before sputtering: envelope, swell or
// fade, wobble and puffs. The wobble starts on its way up, so no fart opens
// in a trough of its own sway.
struct Push {
  const FartParams& p;
  float flutterPhase;  // 0..0.25 of a cycle: rising to the crest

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
  // The pitch factor of the puff sounding at `t`.
  float puffPitch(float t) const {
    if (p.puffs <= 1 || p.puffPitch == 1.0f) return 1.0f;
    const int puff = std::min(p.puffs - 1, int(t / (p.length / float(p.puffs))));
    return std::pow(p.puffPitch, float(puff));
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

namespace {

// The push and the pitch, worked out every kControl samples: sputtering
// closures, the push they let through, and the lips' frequency gliding from
// start to end with a little wander.
struct Steering {
  const FartParams& p;
  dsp::Noise& noise;
  Push push;
  float pitchRatio = std::max(p.pitchEnd, 5.0f) / std::max(p.pitchStart, 5.0f);
  float glide = std::max(p.glide, 0.05f);
  dsp::OnePole wander{dsp::OnePole::cutoff(6.0f * kControl, kRate)};
  dsp::OnePole gate{dsp::OnePole::cutoff(60.0f * kControl, kRate), 1.0f};
  int gapLeft = 0;

  Steering(const FartParams& params, dsp::Noise& n) : p(params), noise(n), push{params, n.unit() * 0.25f} {}

  // The push to reach by the next update, and the lips' angular frequency.
  std::pair<float, float> at(float t) {
    // Sputtering closures, each a random length; never before the push has
    // got going, so every fart is heard at once.
    const float controlDt = float(kControl) / kRate;
    gapLeft = std::max(0, gapLeft - kControl);
    const bool going = t > p.attack + kFirstSputter;
    if (gapLeft == 0 && going && p.sputter > 0.0f && noise.unit() < p.sputter * controlDt)
      gapLeft = int(p.sputterGap * kRate * noise.range(0.5f, 1.5f));
    const float open = gate.lowpass(gapLeft > 0 ? 0.0f : 1.0f);
    const float target = std::max(0.0f, push.at(t + controlDt) * open);
    const float along = std::min(1.0f, t / std::max(p.length, 1e-3f));
    const float hz = p.pitchStart * std::pow(pitchRatio, std::pow(along, glide)) * push.puffPitch(t) *
                     (1.0f + p.jitter * wander.lowpass(noise.next() * 4.0f));
    return {target, dsp::kTwoPi * buzzPitch(hz)};
  }
};

// The lips as a self-sustaining oscillator: the flow acts as negative
// damping above the threshold and saturates as the lips swing wide. The
// first push pops them open.
struct Lips {
  float rest, flap;
  float x = 0.5f + 2.0f * std::max(0.0f, -rest), v = 0.0f;

  // One step under `pressure` at angular frequency `w`; the flow through
  // the opening (Bernoulli).
  float step(float pressure, float w) {
    const float dt = 1.0f / kRate;
    const float excess = pressure - kThreshold;
    v += dt * (-w * w * x + w * flap * (excess - x * x) * v);
    x += dt * v;
    return std::max(0.0f, rest + 0.5f * x) * std::sqrt(pressure);
  }
};

// Wet bubbles, more of them the more air goes through; they ring in the
// body, so a wet fart keeps its vowel.
struct Bubbles {
  float perSecond;
  dsp::Svf band;
  std::array<Bubble, 6> bubbles{};
  int next = 0;

  Bubbles(float wet, float bodyHz) : perSecond(wet) { band.set(std::clamp(2.0f * bodyHz, 700.0f, 2400.0f), 0.8f, kRate); }

  float run(float flow, dsp::Noise& noise) {
    const float dt = 1.0f / kRate;
    const float wetness = std::min(1.0f, 3.0f * flow);  // even tight lips let some bubbles through
    if (noise.unit() < perSecond * wetness * dt) {
      Bubble& b = bubbles[std::size_t(next)];
      next = (next + 1) % int(bubbles.size());
      b.phase = 0.0f;
      b.step = noise.range(300.0f, 1400.0f) * dt;
      b.rise = std::pow(noise.range(2.0f, 8.0f), dt * 20.0f);
      b.amp = noise.range(0.3f, 1.0f) * wetness;
      b.decay = std::exp(-dt / noise.range(0.006f, 0.025f));
    }
    float sound = 0.0f;
    for (Bubble& b : bubbles) {
      if (b.amp < 1e-4f) continue;
      sound += b.amp * dsp::sine(b.phase);
      b.phase += b.step;
      if (b.phase >= 1.0f) b.phase -= 1.0f;
      b.step *= b.rise;
      b.amp *= b.decay;
    }
    band.run(sound + noise.next() * 0.2f * std::abs(sound));
    return band.band * 0.4f;
  }
};

// The body: two resonances give the buzz its vowel, then the weight under
// a phone's reach is cut and the outlet closes over the top.
struct Body {
  float share, ring;
  dsp::Svf cheek, bite, weight, outlet;

  explicit Body(const FartParams& p) : share(p.body), ring(std::clamp(p.bodyRing, 0.0f, 1.0f)) {
    cheek.set(std::clamp(p.bodyHz, 200.0f, 2000.0f), 1.2f + 3.0f * ring, kRate);
    bite.set(std::clamp(p.biteHz, 600.0f, 5000.0f), 1.5f + 3.0f * ring, kRate);
    weight.set(kWeightCut, 0.7071f, kRate);
    outlet.set(std::min(p.brightness, 7000.0f), 0.75f, kRate);
  }
  float run(float source) {
    const float vowel = resonate(cheek, source) + 0.7f * resonate(bite, source);
    weight.run((1.0f - share) * source + share * vowel * (1.0f + ring));
    outlet.run(weight.high);
    return outlet.low;
  }
};

// Watches the sound after the push: it ends once it has rung out 60 dB
// under its peak, checked every kFade samples.
struct RingOut {
  int pushFrames;
  float peak = 0.0f, blockPeak = 0.0f;
  int untilCheck = kFade;

  bool over(int n, float y) {
    blockPeak = std::max(blockPeak, std::fabs(y));
    if (--untilCheck > 0) return false;
    untilCheck = kFade;
    if (n >= pushFrames && blockPeak < peak * kRungOut) return true;
    peak = std::max(peak, blockPeak);
    blockPeak = 0.0f;
    return false;
  }
};

// The lips, the air and the body at half the output rate, until the sound
// has rung out.
std::vector<float> synthesizeHalfRate(const FartParams& p) {
  const int pushFrames = std::max(1, int(p.length * kRate));
  const int most = pushFrames + int(kLongestTail * kRate);
  std::vector<float> out(std::size_t(most), 0.0f);
  dsp::Noise noise(p.seed);
  Steering steering(p, noise);
  Lips lips{p.rest, std::clamp(p.flap, 0.05f, 4.0f)};
  Bubbles bubbles(p.wet, p.bodyHz);
  Body body(p);
  RingOut ringOut{pushFrames};
  dsp::Svf hissBand;
  hissBand.set(p.hissHz, 1.2f, kRate);
  dsp::DcBlocker flowDc;
  const float lift = kRate / (dsp::kTwoPi * 500.0f);  // the snap outweighs the flow above 500 Hz
  const float hiss = p.hiss * 3.0f;
  float previousFlow = 0.0f, pressure = 0.0f, pressureStep = 0.0f, w = 0.0f;

  for (int n = 0; n < most; ++n) {
    if (n % kControl == 0) {
      float target;
      std::tie(target, w) = steering.at(float(n) / kRate);
      pressureStep = (target - pressure) / float(kControl);
      lips.x += noise.next() * 1e-3f;  // air always stirs the lips a little, so they start again after a gap
    }
    pressure = std::max(0.0f, pressure + pressureStep);
    // The flow is radiated mostly as its rate of change: every opening and
    // closing snaps; turbulence grows with it.
    const float flow = lips.step(pressure, w);
    const float radiated = flowDc.run(flow) * 0.3f + (flow - previousFlow) * lift;
    previousFlow = flow;
    const float air = noise.next();
    hissBand.run(air);
    // A floor of noise far under hearing keeps the filters out of denormal
    // numbers, which are slow, while the lips are shut.
    float source = radiated + hissBand.band * hiss * flow + air * 1e-9f;
    if (bubbles.perSecond > 0.0f) source += bubbles.run(flow, noise);
    const float y = body.run(source);
    out[std::size_t(n)] = y;
    if (ringOut.over(n, y)) {
      out.resize(std::size_t(n + 1));
      break;
    }
  }
  return out;
}

} // namespace

float buzzPitch(float hz) {
  const float knee = kLowestPitch * kSoftFloor;
  if (hz >= knee) return hz;
  // Under the knee the octaves asked count half as much as they close on the floor.
  const float under = std::log2(knee / std::max(hz, 1.0f));
  const float room = std::log2(kSoftFloor);
  return knee * std::exp2(-room * under / (under + room));
}

std::vector<float> synthesizeFart(const FartParams& p) {
  std::vector<float> sound = doubleRate(synthesizeHalfRate(p));
  // It opens from closed lips and closes to silence, so the clip starts and
  // ends on zero.
  const int fadeIn = std::min(int(sound.size()), kFadeIn);
  for (int i = 0; i < fadeIn; ++i) sound[std::size_t(i)] *= dsp::smoothstep(float(i) / float(fadeIn));
  const int fade = std::min(int(sound.size()), kFadeOut);
  for (int i = 0; i < fade; ++i) sound[sound.size() - 1 - std::size_t(i)] *= float(i) / float(fade);
  return sound;
}

} // namespace gg
