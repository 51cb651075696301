/*
 * Scales two cars' samples and slips into the unit square. Build first finds the shared time and
 * speed scales over both cars, then thins each car's samples into a speed and a revs line, and
 * places its shifts using SpeedAt.
 */
#include "race/TimeSlipChart.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The speed of the car at time t, from the samples that end at (i + 1) steps.
float SpeedAt(std::span<const TelemetrySample> samples, float t, float stepSeconds) {
  if (samples.empty() || !(stepSeconds > 0)) return 0;
  // Sample i ends at (i + 1) steps, hence the minus one: with steps of 0.02 s, t = 0.05 gives 1.5
  // and picks sample 1, which ended at 0.04.
  const float position = t / stepSeconds - 1.0f;
  if (position <= 0) return samples.front().speed;
  const size_t i = std::min(static_cast<size_t>(position), samples.size() - 1);
  return samples[i].speed;
}

}  // namespace

TimeSlipChart TimeSlipChart::Build(std::array<std::span<const TelemetrySample>, 2> samples,
                                   std::array<const TimeSlip*, 2> slips, float stepSeconds) {
  TimeSlipChart chart;
  for (size_t car = 0; car < 2; ++car) {
    const float finish = slips[car] != nullptr ? slips[car]->finishTime : TimeSlip::kNotReached;
    const float sampled = static_cast<float>(samples[car].size()) * stepSeconds;
    // An unfinished car counts with its whole sampled time; a finish never stretches the chart
    // past the samples.
    chart.seconds = std::max(chart.seconds, finish > 0 ? std::min(finish, sampled) : sampled);
    for (const TelemetrySample& s : samples[car])
      chart.topSpeed = std::max(chart.topSpeed, s.speed);
  }
  if (!(chart.seconds > 0) || !(stepSeconds > 0)) return chart;
  // Keeps the divisions below defined when neither car moved.
  if (!(chart.topSpeed > 0)) chart.topSpeed = 1;

  const size_t steps = static_cast<size_t>(std::ceil(chart.seconds / stepSeconds));
  // Rounded up: 500 steps give a stride of 4.
  const size_t stride = std::max<size_t>(1, (steps + kMaxPoints - 1) / kMaxPoints);
  for (size_t car = 0; car < 2; ++car) {
    ChartLine speed{car, ChartLine::kSpeed, {}};
    ChartLine revs{car, ChartLine::kRevs, {}};
    const std::span<const TelemetrySample> s = samples[car];
    const size_t shown = std::min(steps, s.size());
    for (size_t i = 0; i < shown; i += stride) {
      const float x = static_cast<float>(i + 1) * stepSeconds / chart.seconds;
      speed.points.push_back({std::min(x, 1.0f), s[i].speed / chart.topSpeed});
      revs.points.push_back({std::min(x, 1.0f), std::clamp(s[i].rpm / kFullRevs, 0.0f, 1.0f)});
    }
    // The last step shown ends the line, whatever the stride skipped.
    if (shown > 0 && (shown - 1) % stride != 0) {
      const float x = std::min(static_cast<float>(shown) * stepSeconds / chart.seconds, 1.0f);
      speed.points.push_back({x, s[shown - 1].speed / chart.topSpeed});
      revs.points.push_back({x, std::clamp(s[shown - 1].rpm / kFullRevs, 0.0f, 1.0f)});
    }
    chart.lines.push_back(std::move(speed));
    chart.lines.push_back(std::move(revs));
    if (slips[car] == nullptr) continue;
    for (const SlipShift& shift : slips[car]->shifts) {
      // Such a mark would lie beyond the right edge.
      if (shift.time > chart.seconds) continue;
      chart.marks.push_back(
          {car,
           {shift.time / chart.seconds, SpeedAt(s, shift.time, stepSeconds) / chart.topSpeed},
           shift.timing,
           shift.gear});
    }
  }
  return chart;
}

}  // namespace game
