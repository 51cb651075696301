/*
 * Walks one car's samples once, feeding a SlipTimer while picking out the finish, the first nitro
 * step and the gear changes. Times come from the sample's index and the step length, so the
 * samples must be complete and in order.
 */
#include "app/balance/RunFigures.h"

namespace app::balance {

RunFigures FiguresOfRun(std::span<const game::TelemetrySample> samples, float step,
                        float raceDistance, float distancePerSpeed) {
  RunFigures run;
  game::SlipTimer timer;
  timer.Start(raceDistance, distancePerSpeed);
  float before = 0;
  float finish = game::TimeSlip::kNotReached;
  for (size_t i = 0; i < samples.size(); ++i) {
    const game::TelemetrySample& s = samples[i];
    // Sample i ends at (i + 1) steps, as the game stamps its rows.
    const float time = static_cast<float>(i + 1) * step;
    timer.Step(time, step, before, s.distance);
    if (finish == game::TimeSlip::kNotReached && s.distance >= raceDistance) finish = time;
    before = s.distance;
    if (s.nitroOn && run.nitroTime == game::TimeSlip::kNotReached) {
      run.nitroTime = time - step;
      run.nitroGear = s.gear;
    }
    // A new gear in sample i means the shift came at the end of step i - 1: for i = 5 that is 5
    // steps, with samples[4] and its shown speed from samples[3].
    if (i > 0 && s.gear != samples[i - 1].gear) {
      const game::TelemetrySample& last = samples[i - 1];
      const float shown = i > 1 ? samples[i - 2].speed : last.speed;
      run.shifts.push_back({last.gear, s.gear, time - step, last.speed, last.rpm, shown});
    }
  }
  timer.Finish(finish);
  run.slip = timer.slip();
  return run;
}

}  // namespace app::balance
