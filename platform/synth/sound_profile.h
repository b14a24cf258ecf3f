#pragma once
// What a finished sound is like, in figures: how loud it is on a full-range
// speaker and on a phone, whether it is clean (offset, true peak), how soon
// it is heard, and its character (where its energy sits, its pitch, how much
// of it is voiced, how long it is, how broken up). The character figures put
// every sound at a point, so that two sounds that would be heard as the
// same one show up as close.
#include <array>
#include <span>

namespace gg {

struct SoundProfile {
  // The spectrum's bands, Hz: under 150, 150..300, 300..600, 600..1200,
  // 1200..2400, 2400..4800, over 4800.
  static constexpr int kBands = 7;

  double fullLufs = 0.0;      // integrated loudness, full range
  double phoneLufs = 0.0;     // the same through a phone's speaker
  double dcDb = 0.0;          // the mean of the samples, dBFS
  double truePeakDb = 0.0;    // dBTP
  double onsetMs = 0.0;       // the first sample over -40 dBFS
  double seconds = 0.0;       // length
  double centroidHz = 0.0;    // centre of mass of the spectrum
  double below300 = 0.0;      // fraction of the energy under 300 Hz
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
};

// Measures mono samples at 48 kHz.
SoundProfile profileSound(std::span<const float> samples);

// How far apart two sounds are in character: about 1 for a difference a
// listener hears at once (an octave of pitch, twice the length, 10 dB more
// in a band, half the time voiced or broken up, the weight a third of the
// way from one end to the other, 6 dB more sway).
double soundDistance(const SoundProfile& a, const SoundProfile& b);

} // namespace gg
