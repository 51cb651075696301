#pragma once
// The time slip of one car and one race, as a drag strip prints it: reaction time, the
// 60-foot time, the times at a quarter, half and three quarters of the distance, the finish
// time, the trap speed over the last stretch and every up-shift with its timing.
//
// The strip here is not a quarter mile: the 60-foot mark and the trap lie at the same
// fractions of the race distance as on a quarter mile (60 and 66 of 1320 feet).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace game {

// How an up-shift was timed: perfect, or outside the perfect band with the needle short of
// it (early) or past it (late), as the race screen's timing notice says.
enum class ShiftTiming : int32_t { Perfect = 0, Early = 1, Late = 2 };

inline std::span<const platform::EnumName> EnumNames(ShiftTiming) {
  static constexpr platform::EnumName kNames[] = {{"Perfect", 0}, {"Early", 1}, {"Late", 2}};
  return kNames;
}

struct SlipShift {
  int32_t gear = 0;  // the gear the shift engaged, 1 = first
  float time = 0;    // seconds after the green light
  float speed = 0;   // speed units at the shift
  ShiftTiming timing = ShiftTiming::Early;

  void Describe(platform::Fields f) {
    f("gear", gear)("time", time)("speed", speed)("timing", timing);
  }
};

struct TimeSlip {
  // A mark the car has not reached (yet).
  static constexpr float kNotReached = -1;

  float reactionTime = kNotReached;  // from the green light to the car moving
  float sixtyFootTime = kNotReached;
  float quarterTime = kNotReached;
  float halfTime = kNotReached;
  float threeQuarterTime = kNotReached;
  float finishTime = kNotReached;  // the race time the results show
  float trapSpeed = kNotReached;   // mean speed over the last stretch, speed units
  std::vector<SlipShift> shifts;

  void Describe(platform::Fields f) {
    f("reactionTime", reactionTime)("sixtyFootTime", sixtyFootTime)("quarterTime", quarterTime)(
        "halfTime", halfTime)("threeQuarterTime", threeQuarterTime)("finishTime", finishTime)(
        "trapSpeed", trapSpeed)("shifts", shifts);
  }
};

// Fills a time slip from one car's physics steps. Nothing here allocates once Start has
// reserved room for the shifts.
class SlipTimer {
 public:
  static constexpr size_t kMaxShifts = 32;
  // Fractions of the race distance, those of a quarter mile.
  static constexpr float kSixtyFoot = 60.0f / 1320.0f;
  static constexpr float kTrapLength = 66.0f / 1320.0f;

  SlipTimer() { slip_.shifts.reserve(kMaxShifts); }

  // At the green light: the distance to cover and how far the car moves per speed unit and
  // second (the trap speed is given in speed units).
  void Start(float raceDistance, float distancePerSpeed);
  // One physics step of dt seconds ending at time (seconds after the green light), in which
  // the car's covered distance went from before to after.
  void Step(float time, float dt, float before, float after);
  void AddShift(float time, int32_t gear, float speed, ShiftTiming timing);
  // The finish as the race counted it.
  void Finish(float finishTime);

  const TimeSlip& slip() const { return slip_; }
  bool started() const { return raceDistance_ > 0; }
  float raceDistance() const { return raceDistance_; }

 private:
  // The time at which the distance mark was passed within the step, or kNotReached.
  static float Crossing(float mark, float time, float dt, float before, float after);

  TimeSlip slip_;
  float raceDistance_ = 0;
  float distancePerSpeed_ = 1;
  float trapEntry_ = TimeSlip::kNotReached;
  float lineCrossed_ = TimeSlip::kNotReached;
};

// A slip time with three decimals ("12.345"), or "-" for a mark not reached.
std::string_view FormatSlipTime(float seconds, char (&buffer)[32]);

}  // namespace game
