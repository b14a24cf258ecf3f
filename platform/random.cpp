/*
 * Draws repeatable numbers: next() steps the 64-bit state and scrambles it into 32 bits, which
 * both range() functions build on, while unitHash() uses no state.
 */
#include "platform/random.h"

namespace gg {

float unitHash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return float(x & 0xffffffU) / float(0xffffffU);
}

void Random::reseed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to run through its full period.
  increment_ = (seed << 1u) | 1u;
  next();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  next();
}

uint32_t Random::next() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const auto rot = uint32_t(old >> 59u);
  // The mask keeps the left shift at 0 instead of an undefined 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened first, as b - a can overflow an int.
  const uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t draw;
  // With a span of 3 the limit is 4294967295, so just that one draw is thrown back.
  do {
    draw = next();
  } while (draw >= limit);
  return int(int64_t(a) + int64_t(draw % span));
}

float Random::range(float a, float b) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches b exactly.
  const float unit = float(next() >> 8) / float((1u << 24) - 1);
  return a + (b - a) * unit;
}

} // namespace gg
