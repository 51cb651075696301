#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Math.h"

namespace {

using platform::Quat;
using platform::Vec3;

bool SameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Euler keeps the first two factors of a turn about z alone; the result must stay the full
// product bit for bit, since races and their telemetry are compared bit for bit.
TEST(MathTest, EulerAboutZAloneIsTheFullProductBitForBit) {
  const float kAngles[] = {0.0f,   -0.0f,  1e-7f,   12.5f,   -47.25f, 90.0f,     179.9f,
                           180.0f, 181.0f, -270.0f, 359.99f, 720.5f,  -1234.567f};
  for (float x : {0.0f, -0.0f, 3.0f}) {
    for (float y : {0.0f, -0.0f}) {
      for (float z : kAngles) {
        const Quat full = Quat::AngleAxis(y, Vec3::Up()) * Quat::AngleAxis(x, Vec3::Right()) *
                          Quat::AngleAxis(z, Vec3::Forward());
        EXPECT_TRUE(SameBits(Quat::Euler(x, y, z), full)) << x << " " << y << " " << z;
      }
    }
  }
}

}  // namespace
