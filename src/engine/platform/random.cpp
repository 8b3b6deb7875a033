/*
 * Seed() fixes a sequence, Next() advances it and the other methods shape its draws, so one extra
 * draw shifts the results of all later ones.
 */
#include "engine/platform/random.h"

namespace tessarel {

// PCG-XSH-RR: small, fast and the same on every platform, unlike the standard distributions.
void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

std::uint64_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
  const auto rotation = std::uint32_t(old >> 59u);
  // When rotation is 0 the mask turns a shift by 32, undefined for a 32-bit value, into a shift by
  // 0.
  const std::uint32_t low = (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
  return low;
}

int Random::Range(int low, int high) {
  if (high <= low) return low;
  // Widened to 64 bits because high - low can overflow an int. Range(3, 7) has a span of 4; a draw
  // of 10 leaves 2, which gives 5.
  const auto span = std::uint64_t(std::int64_t(high) - low);
  return int(std::int64_t(low) + std::int64_t(Next() % span));
}

float Random::Value() { return float(Next() & 0xffffff) / float(0xffffff); }

float Random::Range(float low, float high) { return low + (high - low) * Value(); }

Random& GlobalRandom() {
  static Random random;
  return random;
}

}  // namespace tessarel
