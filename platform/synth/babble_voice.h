#pragma once
// The cartoon voice: made-up speech. A buzzing source at the speaker's pitch
// goes through three formant filters that jump from vowel to vowel, syllable
// by syllable, with a consonant at each syllable's start (a hiss, a hush, a
// puff, a tap or a soft fricative, each its own noise colour) and short
// pauses between words.
#include <cstdint>
#include <vector>

namespace gg {

struct BabbleParams {
  uint32_t seed = 1;
  float length = 4.0f;          // seconds; the talk fills all of it
  float pitch = 140.0f;         // the speaker's middle pitch, Hz
  float swing = 0.25f;          // how far each syllable's pitch strays, as a fraction
  float syllables = 5.0f;       // per second while talking; the pauses between words take their own time
  float formants = 1.0f;        // vowel formant scale: 1 adult, higher cartoonish and small
  float breath = 0.04f;         // breath noise under the voice
  float growl = 0.0f;           // roughness at half the pitch, 0..1
};

// Mono samples at 48 kHz; not yet normalised.
std::vector<float> synthesizeBabble(const BabbleParams& params);

} // namespace gg
