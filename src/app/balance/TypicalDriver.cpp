/*
 * Turns a seed into a driving plan by drawing launch aim, shift aims, reaction and nitro gear in
 * turn from one generator, so the order of the draws decides what a seed yields.
 */
#include "app/balance/TypicalDriver.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace app::balance {

namespace {

// Across a band from its low-rev edge (0) to its high-rev edge (1).
constexpr float kLaunchFrom = -0.3f;
// A band from 0.4 to 0.5 is thus aimed at from 0.37 to 0.53.
constexpr float kLaunchTo = 1.3f;
constexpr float kShiftFrom = 0.0f;
constexpr float kShiftTo = 0.6f;
constexpr float kReactionFrom = 0.05f;
constexpr float kReactionTo = 0.2f;

float Across(const Band& band, float p) { return band.lo + (band.hi - band.lo) * p; }

}  // namespace

DrivingPlan TypicalPlan(const ContentFacts& facts, const CarFacts& car, int mode, uint32_t seed) {
  platform::Random random(seed);
  DrivingPlan plan;
  const Band start = facts.PerfectStartBand();
  plan.launchAim =
      AngleAt(facts.launchLimits,
              std::clamp(Across(start, random.Range(kLaunchFrom, kLaunchTo)), 0.0f, 1.0f));
  const Band band = car.ShiftBand(mode);
  for (int gear = 0; gear + 1 < car.gears(); ++gear) {
    // An empty band takes no draw and aims at 1, so the later draws come earlier in the sequence.
    const float t = band.Empty() ? 1.0f : Across(band, random.Range(kShiftFrom, kShiftTo));
    plan.shiftAim.push_back(AngleAt(car.tachometerLimits, std::clamp(t, 0.0f, 1.0f)));
  }
  plan.reaction = random.Range(kReactionFrom, kReactionTo);
  plan.nitroGear = random.Range(0, std::max(car.gears(), 1));
  return plan;
}

}  // namespace app::balance
