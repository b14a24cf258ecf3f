#include "platform/synth/fart_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/synth/dsp.h"

namespace gg {
namespace {

using dsp::kRate;
using dsp::kTwoPi;

constexpr float kTail = 0.15f;       // seconds the body rings on after the push
constexpr float kThreshold = 0.12f;  // pressure the lips need before they buzz
constexpr int kBodyLine = 1024;      // samples; enough for a body down to 24 Hz

// A bubble bursting in the flow: a short blip that rises in pitch.
struct Bubble {
  float phase = 0.0f;
  float hz = 0.0f;
  float rise = 1.0f;   // pitch factor per sample
  float amp = 0.0f;
  float decay = 1.0f;  // amplitude factor per sample
};

} // namespace

std::vector<float> synthesizeFart(const FartParams& p) {
  const int pushFrames = std::max(1, int(p.length * kRate));
  const int total = pushFrames + int(kTail * kRate);
  std::vector<float> out(std::size_t(total), 0.0f);
  dsp::Noise noise(p.seed);

  const float dt = 1.0f / kRate;
  const float flutterPhase = noise.unit() * kTwoPi;
  const float flap = std::clamp(p.flap, 0.05f, 4.0f);
  const float bodyRing = std::clamp(p.bodyRing, 0.0f, 0.97f);
  const float bodyDelay = std::clamp(kRate / (2.0f * std::max(p.bodyHz, 30.0f)), 2.0f, float(kBodyLine - 2));
  const float pitchRatio = std::max(p.pitchEnd, 5.0f) / std::max(p.pitchStart, 5.0f);

  // Lips: opening x and its speed v.
  float x = 0.02f, v = 0.0f;
  float wander = 0.0f;
  dsp::OnePole wanderFilter{dsp::OnePole::cutoff(6.0f)};
  dsp::OnePole gate{dsp::OnePole::cutoff(60.0f), 1.0f};
  int gapLeft = 0;
  std::array<Bubble, 6> bubbles{};
  int nextBubble = 0;

  dsp::Svf hissBand;
  hissBand.set(p.hissHz, 1.2f);
  dsp::Svf bubbleBand;
  bubbleBand.set(1200.0f, 0.8f);
  dsp::Svf outlet;
  outlet.set(p.brightness, 0.75f);
  dsp::DcBlocker flowDc, outDc;
  dsp::OnePole bodyLoss{dsp::OnePole::cutoff(2500.0f)};
  std::array<float, kBodyLine> bodyLine{};
  int bodyWrite = 0;
  float previousFlow = 0.0f;

  for (int n = 0; n < total; ++n) {
    const float t = float(n) * dt;
    const float along = std::min(1.0f, float(n) / float(pushFrames));

    // The push: envelope, swell or fade, wobble, and sputtering closures.
    const float envelope = dsp::smoothstep(t / std::max(p.attack, 0.001f)) *
                           dsp::smoothstep((p.length - t) / std::max(p.release, 0.001f));
    const float push = p.drive * (1.0f + (p.driveEnd - 1.0f) * along);
    const float wobble = 1.0f + p.flutter * std::sin(kTwoPi * p.flutterHz * t + flutterPhase);
    if (gapLeft > 0) {
      --gapLeft;
    } else if (p.sputter > 0.0f && noise.unit() < p.sputter * dt) {
      gapLeft = int(p.sputterGap * kRate * noise.range(0.5f, 1.5f));
    }
    const float open = gate.lowpass(gapLeft > 0 ? 0.0f : 1.0f);
    const float pressure = std::max(0.0f, envelope * push * wobble * open);

    // The lips' frequency: a glide from start to end, wandering a little.
    wander = wanderFilter.lowpass(noise.next() * 4.0f);
    const float hz = p.pitchStart * std::pow(pitchRatio, std::pow(along, std::max(p.glide, 0.05f))) *
                     (1.0f + p.jitter * wander);
    const float w = kTwoPi * hz;

    // The lips as a self-sustaining oscillator: the flow acts as negative
    // damping above the threshold and saturates as the lips swing wide.
    const float excess = pressure - kThreshold;
    for (int step = 0; step < 2; ++step) {
      const float h = dt * 0.5f;
      v += h * (-w * w * x + w * flap * (excess - x * x) * v);
      x += h * v;
    }
    x += noise.next() * 1e-4f;  // air always stirs the lips a little, so they start again after a gap

    // Flow through the opening, by Bernoulli; radiated with a lift of the
    // highs, as a flow pulse sounds through its rate of change.
    const float area = std::max(0.0f, p.rest + 0.5f * x);
    const float flow = area * std::sqrt(pressure);
    const float flowAc = flowDc.run(flow);
    const float radiated = flowAc + (flow - previousFlow) * (kRate / (kTwoPi * 600.0f)) * 0.5f;
    previousFlow = flow;

    // Turbulence grows with the flow.
    hissBand.run(noise.next());
    float source = radiated + hissBand.band * p.hiss * flow * 3.0f;

    // Wet bubbles, more of them the more air goes through.
    if (p.wet > 0.0f && noise.unit() < p.wet * std::min(flow, 1.5f) * dt) {
      Bubble& b = bubbles[std::size_t(nextBubble)];
      nextBubble = (nextBubble + 1) % int(bubbles.size());
      b.phase = 0.0f;
      b.hz = noise.range(180.0f, 1100.0f);
      b.rise = std::pow(noise.range(2.0f, 8.0f), dt * 20.0f);
      b.amp = noise.range(0.3f, 1.0f) * std::min(flow, 1.0f);
      b.decay = std::exp(-dt / noise.range(0.006f, 0.025f));
    }
    float wetSound = 0.0f;
    for (Bubble& b : bubbles) {
      if (b.amp < 1e-4f) continue;
      wetSound += b.amp * std::sin(kTwoPi * b.phase);
      b.phase += b.hz * dt;
      b.phase -= std::floor(b.phase);
      b.hz *= b.rise;
      b.amp *= b.decay;
    }
    bubbleBand.run(wetSound + noise.next() * 0.2f * std::abs(wetSound));
    source += bubbleBand.band * 0.8f;

    // The body: a closed-open resonator (inverted feedback over half a
    // period), whose peaks sit on the odd harmonics of bodyHz.
    const float readAt = float(bodyWrite) - bodyDelay;
    const float readPos = readAt < 0.0f ? readAt + kBodyLine : readAt;
    const int i0 = int(readPos);
    const float frac = readPos - float(i0);
    const float delayed = bodyLine[std::size_t(i0)] * (1.0f - frac) + bodyLine[std::size_t((i0 + 1) % kBodyLine)] * frac;
    const float resonant = source - bodyRing * bodyLoss.lowpass(delayed);
    bodyLine[std::size_t(bodyWrite)] = resonant;
    bodyWrite = (bodyWrite + 1) % kBodyLine;
    const float coloured = (1.0f - p.body) * source + p.body * resonant * (1.0f - bodyRing) * 2.0f;

    outlet.run(coloured);
    out[std::size_t(n)] = outDc.run(outlet.low);
  }

  // The tail closes to silence, so the clip ends on zero.
  const int fade = std::min(total, int(0.03f * kRate));
  for (int i = 0; i < fade; ++i) out[std::size_t(total - 1 - i)] *= float(i) / float(fade);
  return out;
}

} // namespace gg
