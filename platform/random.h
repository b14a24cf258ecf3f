#pragma once
// The shared random generator. Its own algorithm (PCG32), not the standard
// library's distributions, so a seed replays the same game on every build.
#include <cstdint>

namespace gg {

class Random {
public:
  explicit Random(uint64_t seed = 0) { reseed(seed); }

  void reseed(uint64_t seed);

  // A uniform integer from a to b - 1; returns a when the range is empty.
  int range(int a, int b);
  // A uniform real from a to b, both ends included.
  float range(float a, float b);

private:
  uint32_t next();
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

// A fixed number from 0 to 1 for `x`, the same on every run: for layouts and
// effects fixed in code, which must not draw from the shared generator.
float unitHash(uint32_t x);

} // namespace gg
