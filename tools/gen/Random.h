// The generator's own pseudo-random numbers (xoshiro256** seeded by splitmix64), so that a
// seed gives the same databases with every compiler and standard library.
#pragma once

#include <cstdint>

namespace dz::gen {

class Random {
 public:
  explicit Random(std::uint64_t seed);

  std::uint64_t Next();
  // Uniform integer in [low, high] (high >= low).
  std::int64_t Int(std::int64_t low, std::int64_t high);
  // Uniform double in [0, 1).
  double Unit();
  double Real(double low, double high) { return low + (high - low) * Unit(); }
  bool Chance(double probability) { return Unit() < probability; }

 private:
  std::uint64_t state_[4];
};

}  // namespace dz::gen
