#pragma once
// What a finished sound is like, in figures: how loud it is on a full-range
// speaker and on a phone, whether it is clean (offset, true peak, clicks at
// its ends), how soon it is heard, and its character (where its energy sits,
// its pitch, how much of it is voiced, how long it is, how broken up, and
// the colour of its spectrum frame by frame as a phone plays it). The
// character figures put every sound at a point, so that two sounds that
// would be heard as the same one show up as close.
#include <array>
#include <span>

namespace gg {

struct SoundProfile {
  // The spectrum's bands, Hz: under 150, 150..300, 300..600, 600..1200,
  // 1200..2400, 2400..4800, over 4800.
  static constexpr int kBands = 7;
  // Mel-frequency cepstral coefficients 1..kCepstra of the phone's sound.
  static constexpr int kCepstra = 12;

  double fullLufs = 0.0;      // integrated loudness, full range
  double phoneLufs = 0.0;     // the same through a phone's speaker
  double dcDb = 0.0;          // the mean of the samples, dBFS
  double truePeakDb = 0.0;    // dBTP
  double onsetMs = 0.0;       // the first sample over -40 dBFS
  double swellMs = 0.0;       // when its level (5 ms windows) first comes within 20 dB of its loudest
  double edgeDb = 0.0;        // its first or last sample, whichever is further from zero, dBFS
  double startClickDb = 0.0;  // its level over 3 kHz in the first 2 ms, over that of the 20 ms after, dB
  double endDb = 0.0;         // its level in the last 2 ms under its loudest 5 ms, dB (negative)
  double seconds = 0.0;       // length
  double centroidHz = 0.0;    // centre of mass of the spectrum
  double below300 = 0.0;      // fraction of the energy under 300 Hz
  double speakerBand = 0.0;   // fraction of the energy between 600 Hz and 4 kHz, where a phone is loudest
  double centroidSlope = 0.0; // octaves the centroid moves from the start to the end (fitted line)
  std::array<double, kBands> bandDb{};  // each band's share of the energy, dB (floored at -30)
  double pitchHz = 0.0;       // median pitch of the voiced part; 0: none
  double pitchLowHz = 0.0;    // its 10th percentile
  double pitchHighHz = 0.0;   // its 90th percentile
  double pitchSlope = 0.0;    // octaves from the first third's pitch to the last third's
  double voicing = 0.0;       // fraction of the sounding time that has a pitch
  double gaps = 0.0;          // fraction of the sounding time broken by closures
  double sway = 0.0;          // how unsteady its level is: the spread of its 10 ms levels, dB
  double middle = 0.5;        // the centre of its energy in time, as a fraction of the sounding time:
                              // under a half for a sound that fades, over for one that swells
  // The cepstra's mean and spread over the sounding frames, in dB.
  std::array<double, kCepstra> cepstrumMean{};
  std::array<double, kCepstra> cepstrumSpread{};
};

// Measures mono samples at 48 kHz.
SoundProfile profileSound(std::span<const float> samples);

// A sound's character as a point: its cepstra's means and spreads (dB), its
// length (octaves of seconds), sway (dB) and centroid slope (octaves).
inline constexpr int kCharacterFeatures = 2 * SoundProfile::kCepstra + 3;
using CharacterPoint = std::array<double, kCharacterFeatures>;
CharacterPoint characterOf(const SoundProfile& p);

// The units two sounds are compared in: each figure's middle and spread
// over a set of sounds, so that every figure counts alike and one that
// barely moves across the set is not drowned by one that moves a lot.
struct CharacterScale {
  CharacterPoint middle{};
  CharacterPoint spread = [] {
    CharacterPoint ones{};
    ones.fill(1.0);
    return ones;
  }();
};
CharacterScale scaleOver(std::span<const SoundProfile> set);

// A sound's point in those units.
CharacterPoint standardised(const SoundProfile& p, const CharacterScale& scale);

// How far apart two sounds are in character: the root mean square of their
// figures' differences in the scale's units, so that two sounds picked at
// random from the scale's set lie about 1.4 apart, and near-copies close.
double soundDistance(const SoundProfile& a, const SoundProfile& b, const CharacterScale& scale);

} // namespace gg
