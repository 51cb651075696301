#pragma once
// The game's one random generator. Seeded once per run (--seed); the mapping from raw
// numbers to ranges is our own, so a seed gives the same race on every machine.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();

 private:
  std::mt19937 engine_;
};

}  // namespace platform
