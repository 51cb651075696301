#pragma once
// What one car's samples of a race say, by the game's own time-slip rules (race/TimeSlip): the
// reaction to the first movement, the 60-foot, quarter, half and three-quarter marks, the
// finish and the trap speed, every gear change and when the nitro went.
#include <span>
#include <vector>

#include "race/RaceTelemetry.h"
#include "race/TimeSlip.h"

namespace app::balance {

struct RunShift {
  int32_t from = 0;  // gears, 1 = first
  int32_t to = 0;
  // The last step before the gear changed: its end, the speed and revs there.
  float time = 0;
  float speed = 0;
  float rpm = 0;
  // The speed the tachometer showed in that last step: it turns at the start of a step, on the
  // speed the step before left.
  float shownSpeed = 0;
};

struct RunFigures {
  // The marks; finishTime: the end of the step in which the car reached its finish, as the
  // race's arrival rule sees it (the results' clock counts frames, so it may differ by a frame).
  game::TimeSlip slip;
  std::vector<RunShift> shifts;
  float nitroTime = game::TimeSlip::kNotReached;  // the start of the first step on nitro
  int32_t nitroGear = 0;
};

// samples: one per physics step of `step` seconds from the green light; the race is timed over
// raceDistance; distancePerSpeed turns the speed units into distance per second (the trap).
RunFigures FiguresOfRun(std::span<const game::TelemetrySample> samples, float step,
                        float raceDistance, float distancePerSpeed);

}  // namespace app::balance
