#pragma once
// The picture of a race for the time-slip view: speed and revs of both cars against time,
// as line pieces in the chart's own unit square (x: time from the green light to the later
// finish, y: speed from 0 to the fastest speed, revs from 0 to 7000), and every up-shift as
// a mark on its car's speed line.
#include <array>
#include <span>
#include <vector>

#include "race/RaceTelemetry.h"
#include "race/TimeSlip.h"

namespace game {

struct ChartPoint {
  float x = 0;
  float y = 0;
};

struct ChartLine {
  enum Car : size_t { kPlayer = 0, kOpponent = 1 };
  enum Series { kSpeed, kRevs };
  size_t car = kPlayer;
  Series series = kSpeed;
  std::vector<ChartPoint> points;
};

struct ChartMark {
  size_t car = ChartLine::kPlayer;
  ChartPoint at;
  ShiftTiming timing = ShiftTiming::Perfect;
  int32_t gear = 0;
};

struct TimeSlipChart {
  static constexpr float kFullRevs = 7000;
  // At most this many points a line: a chart a few hundred pixels wide shows no more.
  static constexpr size_t kMaxPoints = 160;

  float seconds = 0;             // the time the width stands for
  float topSpeed = 0;            // the speed the height stands for
  std::vector<ChartLine> lines;  // speed and revs of the player, then of the opponent
  std::vector<ChartMark> marks;

  // From the race's samples (of both cars, one per physics step of stepSeconds) and slips.
  static TimeSlipChart Build(std::array<std::span<const TelemetrySample>, 2> samples,
                             std::array<const TimeSlip*, 2> slips, float stepSeconds);
};

}  // namespace game
