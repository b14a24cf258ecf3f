#pragma once
// The fart model: a lip valve. A pressure envelope pushes air against a pair
// of lips, modelled as one mass on a spring; above a threshold pressure the
// flow feeds the lips more energy per cycle than their damping takes (the
// way a flow-driven valve starts to buzz), so they swing open and shut. The
// flow through the opening (Bernoulli: area times the square root of the
// pressure) is the sound source, with turbulence noise that grows with the
// flow and wet bubbles that burst at random. A body resonator of the
// closed-open kind colours it with the odd harmonics of its own frequency.
//
// Every parameter set gives the same samples on every run: the only
// randomness comes from `seed`.
#include <cstdint>
#include <vector>

namespace gg {

struct FartParams {
  uint32_t seed = 1;
  // Pressure ----------------------------------------------------------------
  float length = 0.8f;      // seconds of pushing; a short tail rings on after it
  float attack = 0.02f;     // seconds to full pressure
  float release = 0.08f;    // seconds of letting go at the end
  float drive = 1.0f;       // pressure over the lips' threshold at full push (0.2 weak .. 3 strong)
  float driveEnd = 1.0f;    // the push at the end relative to the start (<1 fades, >1 swells)
  float flutterHz = 7.0f;   // slow wobble of the push
  float flutter = 0.1f;     // its depth, 0..1
  float sputter = 0.0f;     // lip closures per second: stutter and sputter
  float sputterGap = 0.04f; // seconds each closure lasts, on average
  // Lips ----------------------------------------------------------------------
  float pitchStart = 110.0f; // the lips' natural frequency at the start, Hz
  float pitchEnd = 80.0f;    // and at the end
  float glide = 1.0f;        // how the pitch travels: 1 evenly, >1 late, <1 early
  float jitter = 0.03f;      // random wander of the pitch, as a fraction of it
  float flap = 1.0f;         // how hard the lips snap: 0.1 a smooth hum .. 4 a flappy rasp
  float rest = 0.0f;         // the lips' opening at rest: <0 tight and squeaky, >0 loose and airy
  // Air and body ---------------------------------------------------------------
  float hiss = 0.15f;        // turbulence noise with the flow
  float hissHz = 900.0f;     // centre of the noise band
  float wet = 0.0f;          // bubbles per second at full flow
  float bodyHz = 200.0f;     // the body's resonance, Hz (100..500); odd harmonics above it
  float body = 0.5f;         // how much of the sound goes through the body, 0..1
  float bodyRing = 0.8f;     // how long the body rings, 0..0.97
  float brightness = 4000.0f; // low-pass at the outlet, Hz
};

// Mono samples at 48 kHz, not yet normalised in loudness.
std::vector<float> synthesizeFart(const FartParams& params);

} // namespace gg
