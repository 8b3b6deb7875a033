// The game's random numbers: one seedable generator, so that a seeded run repeats.
#pragma once

#include <cstdint>

namespace tessarel {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x7e55a5e1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  /// A whole number in [low, high): the upper bound is excluded. Returns low when the range is empty.
  int Range(int low, int high);
  /// A number in [low, high].
  float Range(float low, float high);
  /// A number in [0, 1].
  float Value();
  std::uint64_t Next();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

/// The shared generator of the running game.
Random& GlobalRandom();

}  // namespace tessarel
