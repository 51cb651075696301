/*
 * Pins down 32-bit arithmetic that stops at the limits instead of wrapping: a sum of two integers,
 * and the truncation of a float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progress/SaturatingInt.h"

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingInt, AdditionStopsAtTheLimits) {
  struct Case {
    int32_t a, b, want;
  };
  // Opposite signs cannot overflow: the largest plus the smallest value is exactly -1.
  const Case cases[] = {
      {2, 3, 5},        {-2, -3, -5},          {kMax, 1, kMax},  {kMax - 5, 10, kMax},
      {kMin, -1, kMin}, {kMin + 5, -10, kMin}, {kMax, kMin, -1}, {kMax, -1, kMax - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.want) << c.a << " + " << c.b;
}

TEST(SaturatingInt, FloatTruncatesTowardsZeroWithinRange) {
  struct Case {
    float v;
    int32_t want;
  };
  // 2147483520 is the largest float below 2 to the power 31 and converts exactly. The next float,
  // 2147483648, is already one past the integer maximum, so it is clamped. Not-a-number gives 0.
  const Case cases[] = {
      {262.9f, 262},
      {-1.9f, -1},
      {0.0f, 0},
      {2147483648.0f, kMax},
      {1e30f, kMax},
      {-2147483648.0f, kMin},
      {-1e30f, kMin},
      {INFINITY, kMax},
      {-INFINITY, kMin},
      {NAN, 0},
      {2147483520.0f, 2147483520},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt32(c.v), c.want) << c.v;
}

}  // namespace
}  // namespace game
