#pragma once
// Money, score and car numbers are 32-bit and never wrap: sums stop at the 32-bit limits,
// and float results become integers only within range.
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Truncation towards zero, clamped to the 32-bit range; NaN gives 0.
inline int32_t TruncateToInt32(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exactly representable as a float; every float below it truncates into range.
  constexpr float kLimit = 2147483648.0f;
  if (value >= kLimit) return std::numeric_limits<int32_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace game
