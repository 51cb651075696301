// The time-slip chart: lines within the unit square, scaled to the later finish and the top
// speed, thinned to a bounded number of points, and shift marks on the speed line.
#include <gtest/gtest.h>

#include <vector>

#include "race/TimeSlipChart.h"

namespace game {
namespace {

std::vector<TelemetrySample> Ramp(size_t steps, float perStep) {
  std::vector<TelemetrySample> s(steps);
  for (size_t i = 0; i < steps; ++i) {
    s[i].speed = perStep * static_cast<float>(i + 1);
    s[i].rpm = 700.0f * static_cast<float>(i % 11);
  }
  return s;
}

TEST(TimeSlipChartTest, LinesFitTheSquareAndMarksSitOnTheSpeedLine) {
  const std::vector<TelemetrySample> player = Ramp(1000, 0.2f);    // 20 s, up to 200
  const std::vector<TelemetrySample> opponent = Ramp(600, 0.25f);  // 12 s, up to 150
  TimeSlip playerSlip;
  playerSlip.finishTime = 19.5f;
  playerSlip.shifts = {{2, 5.0f, 50, ShiftTiming::Perfect}, {3, 30.0f, 90, ShiftTiming::Late}};
  TimeSlip opponentSlip;
  opponentSlip.finishTime = 12.0f;
  opponentSlip.shifts = {{2, 6.0f, 75, ShiftTiming::Early}};
  const TimeSlipChart chart =
      TimeSlipChart::Build({player, opponent}, {&playerSlip, &opponentSlip}, 0.02f);

  EXPECT_FLOAT_EQ(chart.seconds, 19.5f);
  EXPECT_FLOAT_EQ(chart.topSpeed, 200.0f);
  ASSERT_EQ(chart.lines.size(), 4u);
  for (const ChartLine& line : chart.lines) {
    ASSERT_FALSE(line.points.empty());
    EXPECT_LE(line.points.size(), TimeSlipChart::kMaxPoints + 1);
    float x = -1;
    for (const ChartPoint& p : line.points) {
      EXPECT_GT(p.x, x);  // time runs left to right
      x = p.x;
      EXPECT_GE(p.y, 0.0f);
      EXPECT_LE(p.y, 1.0f);
      EXPECT_LE(p.x, 1.0f);
    }
  }
  // The opponent's line ends where its samples end, at 12 of 19.5 s.
  EXPECT_NEAR(chart.lines[2].points.back().x, 12.0f / 19.5f, 1e-3f);
  // The shift beyond the chart's time is left out; the others sit on their car's speed.
  ASSERT_EQ(chart.marks.size(), 2u);
  EXPECT_EQ(chart.marks[0].timing, ShiftTiming::Perfect);
  EXPECT_NEAR(chart.marks[0].at.x, 5.0f / 19.5f, 1e-4f);
  EXPECT_NEAR(chart.marks[0].at.y, 0.2f * 250 / 200, 1e-2f);  // speed 50 of 200
  EXPECT_EQ(chart.marks[1].car, ChartLine::kOpponent);
  EXPECT_EQ(chart.marks[1].timing, ShiftTiming::Early);
}

TEST(TimeSlipChartTest, ARaceWithoutSamplesDrawsNothing) {
  TimeSlip slip;
  const TimeSlipChart chart = TimeSlipChart::Build({}, {&slip, &slip}, 0.02f);
  EXPECT_TRUE(chart.lines.empty());
  EXPECT_TRUE(chart.marks.empty());
}

}  // namespace
}  // namespace game
