#include "race/TimeSlip.h"

#include <algorithm>
#include <cstdio>

namespace game {

void SlipTimer::Start(float raceDistance, float distancePerSpeed) {
  // A fresh slip in the room the last one had (made with the timer).
  auto shifts = std::move(slip_.shifts);
  shifts.clear();
  slip_ = TimeSlip{};
  slip_.shifts = std::move(shifts);
  slip_.shifts.reserve(kMaxShifts);
  raceDistance_ = std::max(raceDistance, 0.0f);
  distancePerSpeed_ = distancePerSpeed > 0 ? distancePerSpeed : 1.0f;
  trapEntry_ = TimeSlip::kNotReached;
  lineCrossed_ = TimeSlip::kNotReached;
}

float SlipTimer::Crossing(float mark, float time, float dt, float before, float after) {
  if (!(before < mark && after >= mark)) return TimeSlip::kNotReached;
  // The car moves at a steady speed within one step: interpolate.
  const float share = (mark - before) / (after - before);
  return time - dt + dt * share;
}

void SlipTimer::Step(float time, float dt, float before, float after) {
  if (!started()) return;
  auto mark = [&](float& field, float fraction) {
    if (field != TimeSlip::kNotReached) return;
    field = Crossing(raceDistance_ * fraction, time, dt, before, after);
  };
  if (slip_.reactionTime == TimeSlip::kNotReached && after > before) {
    slip_.reactionTime = time - dt;  // it started rolling at the beginning of this step
  }
  mark(slip_.sixtyFootTime, kSixtyFoot);
  mark(slip_.quarterTime, 0.25f);
  mark(slip_.halfTime, 0.5f);
  mark(slip_.threeQuarterTime, 0.75f);
  mark(trapEntry_, 1.0f - kTrapLength);
  mark(lineCrossed_, 1.0f);
  if (slip_.trapSpeed == TimeSlip::kNotReached && trapEntry_ != TimeSlip::kNotReached &&
      lineCrossed_ != TimeSlip::kNotReached) {
    const float seconds = lineCrossed_ - trapEntry_;
    // Entry and line in the same step: the speed of that step.
    const float covered = seconds > 0 ? raceDistance_ * kTrapLength / seconds
                                      : (dt > 0 ? (after - before) / dt : 0.0f);
    slip_.trapSpeed = covered / distancePerSpeed_;
  }
}

void SlipTimer::AddShift(float time, int32_t gear, float speed, ShiftTiming timing) {
  if (!started() || slip_.shifts.size() >= kMaxShifts) return;
  slip_.shifts.push_back({gear, time, speed, timing});
}

void SlipTimer::Finish(float finishTime) {
  if (started()) slip_.finishTime = finishTime;
}

std::string_view FormatSlipTime(float seconds, char (&buffer)[32]) {
  if (seconds == TimeSlip::kNotReached) {
    buffer[0] = '-';
    return {buffer, 1};
  }
  const int n = std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(seconds));
  return {buffer, n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof buffer - 1)};
}

}  // namespace game
