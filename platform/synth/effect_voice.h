#pragma once
// The effect voice: layers of plain oscillators and filtered noise, each with
// its own pitch sweep and envelope. Everything that is not a fart is made of
// it: the jail door, explosions, the joke's drum hit, the menu music.
#include <cstdint>
#include <span>
#include <vector>

namespace gg {

enum class Wave : uint8_t {
  Sine,
  Triangle,
  Square,
  Saw,
  Noise,  // white noise through a low-pass at the layer's pitch
  Hiss,   // white noise through a band-pass centred on the layer's pitch
};

struct ToneLayer {
  float start = 0.0f;        // seconds into the sound
  float length = 0.2f;       // seconds
  Wave wave = Wave::Sine;
  float pitchStart = 440.0f; // Hz; for noise, the filter's frequency
  float pitchEnd = 440.0f;   // an exponential sweep from start to end
  float gain = 1.0f;
  float attack = 0.005f;     // seconds to full level
  float decay = 0.0f;        // seconds for the level to fall to a third; 0 holds it
  float vibratoHz = 0.0f;
  float vibrato = 0.0f;      // depth in semitones
  float q = 0.8f;            // resonance of the noise filters
  float lowpassHz = 0.0f;    // an extra low-pass on the layer; 0: none
  float release = 0.005f;    // seconds of fading out at the end of the layer
};

// Mono samples at 48 kHz, as long as the last layer; not yet normalised.
// `seed` drives the noise.
std::vector<float> synthesizeEffect(std::span<const ToneLayer> layers, uint32_t seed);

} // namespace gg
