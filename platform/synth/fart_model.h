#pragma once
// The fart model: a lip valve, voiced for a phone's small speaker. A
// pressure envelope pushes air against a pair of lips, modelled as one mass
// on a spring; above a threshold pressure the flow feeds the lips more energy
// per cycle than their damping takes (the way a flow-driven valve starts to
// buzz), so they swing open and shut. The flow through the opening
// (Bernoulli: area times the square root of the pressure) is the source,
// radiated as its rate of change, the snap of each opening and closing; with
// turbulence noise that grows with the flow and wet bubbles that burst at
// random. Two body resonances, between 300 Hz and 3 kHz, give each kind its
// vowel.
//
// A phone's speaker gives little below a few hundred hertz, so the sound
// keeps little under 150 Hz: a low fart keeps its weight through its
// harmonics, which the ear hears as the low pitch they belong to. Asked for
// ever lower, the lips go lower ever more slowly and never under
// kLowestPitch, where a buzz breaks into separate clicks.
//
// Every parameter set gives the same samples on every run: the only
// randomness comes from `seed`.
#include <cstdint>
#include <vector>

namespace gg {

struct FartParams {
  uint32_t seed = 1;
  // Pressure ----------------------------------------------------------------
  float length = 0.8f;      // seconds of pushing; the sound rings on until it has died away
  float attack = 0.02f;     // seconds to full pressure
  float release = 0.08f;    // seconds of letting go at the end
  float drive = 1.0f;       // pressure over the lips' threshold at full push (0.2 weak .. 3 strong)
  float driveEnd = 1.0f;    // the push at the end relative to the start (<1 fades, >1 swells)
  float flutterHz = 7.0f;   // slow wobble of the push
  float flutter = 0.1f;     // its depth, 0..1
  float sputter = 0.0f;     // random lip closures per second: stutter and sputter
  float sputterGap = 0.04f; // seconds each closure lasts, on average
  int puffs = 1;            // the push comes in this many even puffs, like knocks on a door
  float puffPitch = 1.0f;   // each puff's pitch relative to the one before (a doorbell's ding-dong falls)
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
  float bodyHz = 600.0f;     // the body's first resonance, Hz (300..1200): the vowel's depth
  float biteHz = 1800.0f;    // its second resonance, Hz (900..3000): the vowel's edge
  float body = 0.6f;         // how much of the sound goes through the resonances, 0..1
  float bodyRing = 0.6f;     // how sharply they ring, 0..1
  float brightness = 4000.0f; // low-pass at the outlet, Hz
};

// The lowest pitch the lips buzz at, Hz: under it the buzz breaks into clicks.
inline constexpr float kLowestPitch = 22.0f;

// The lips' frequency for an asked pitch, Hz: as asked down to twice
// kLowestPitch, then ever more slowly lower, never under kLowestPitch, so a
// lower fart is always lower, down through its harmonics.
float buzzPitch(float askedHz);

// Mono samples at 48 kHz, not yet normalised in loudness; the sound opens
// from silence in 2 ms and closes to silence with a short fade once it has
// rung out.
std::vector<float> synthesizeFart(const FartParams& params);

} // namespace gg
