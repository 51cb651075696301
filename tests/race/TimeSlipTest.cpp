// The time slip from physics steps: marks interpolated within a step, the trap speed, the
// reaction time and the three-decimal format.
#include <gtest/gtest.h>

#include "race/TimeSlip.h"

namespace game {
namespace {

constexpr float kDt = 0.02f;

// A car that stands for `wait` steps, then covers `perStep` every step, over a 100 long strip
// with 1 world unit per speed unit and second.
SlipTimer Drive(int wait, float perStep, int steps) {
  SlipTimer timer;
  timer.Start(100, 1);
  float covered = 0;
  for (int i = 1; i <= steps; ++i) {
    const float before = covered;
    if (i > wait) covered += perStep;
    timer.Step(static_cast<float>(i) * kDt, kDt, before, covered);
  }
  return timer;
}

TEST(TimeSlipTest, MarksAreInterpolatedWithinTheStepThatPassesThem) {
  // 1 unit per step (50 per second) after 5 standing steps: rolling from 0.1 s on.
  const TimeSlip slip = Drive(5, 1.0f, 200).slip();
  EXPECT_FLOAT_EQ(slip.reactionTime, 0.1f);
  EXPECT_NEAR(slip.sixtyFootTime, 0.1f + 100.0f * SlipTimer::kSixtyFoot / 50.0f, 1e-5f);
  EXPECT_NEAR(slip.quarterTime, 0.1f + 25.0f / 50.0f, 1e-5f);
  EXPECT_NEAR(slip.halfTime, 0.1f + 1.0f, 1e-5f);
  EXPECT_NEAR(slip.threeQuarterTime, 0.1f + 1.5f, 1e-5f);
  EXPECT_NEAR(slip.trapSpeed, 50.0f, 1e-3f);
  // The finish is the race's own time, not the crossing.
  EXPECT_EQ(slip.finishTime, TimeSlip::kNotReached);
}

TEST(TimeSlipTest, MarksNotReachedStayUnset) {
  SlipTimer timer = Drive(0, 0.3f, 100);  // 30 of 100
  timer.Finish(12.5f);
  const TimeSlip& slip = timer.slip();
  EXPECT_GT(slip.quarterTime, 0.0f);
  EXPECT_EQ(slip.halfTime, TimeSlip::kNotReached);
  EXPECT_EQ(slip.trapSpeed, TimeSlip::kNotReached);
  EXPECT_FLOAT_EQ(slip.finishTime, 12.5f);
  // A timer that never started keeps no finish.
  SlipTimer idle;
  idle.Finish(3);
  EXPECT_EQ(idle.slip().finishTime, TimeSlip::kNotReached);
}

TEST(TimeSlipTest, TimesPrintWithThreeDecimals) {
  char buf[32];
  EXPECT_EQ(FormatSlipTime(12.3456f, buf), "12.346");
  EXPECT_EQ(FormatSlipTime(0.04f, buf), "0.040");
  EXPECT_EQ(FormatSlipTime(TimeSlip::kNotReached, buf), "-");
}

}  // namespace
}  // namespace game
