#pragma once
// What the synthesised clips and the synthesised music have in common.
#include <cstdint>
#include <numbers>

namespace platform::synthesis {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small fixed-seed noise source: the same samples on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  float Next() {  // [-1, 1]
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
  }

 private:
  uint32_t state_;
};

}  // namespace platform::synthesis
