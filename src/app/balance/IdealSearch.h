#pragma once
// The ideal driver of one car, gearbox mode and set of upgrade stages: a perfect launch, the
// nitro at the moment that gains most, and the up-shift points that minimise the race time,
// found by racing. The search runs in rounds, each a batch of races that can run side by side:
// first one shift point for every gear, then the nitro moment, then each gear's own point in
// turn. A last round checks, per gear, how fast shifting in the perfect-shift band is against
// shifting anywhere else, once with the nitro burning at the shift and once without nitro; and
// every race of the search tells how far the needle moves in each gear between two chances to
// shift.
#include <limits>
#include <vector>

#include "app/balance/ContentFacts.h"
#include "app/balance/DrivingPlan.h"
#include "app/balance/RaceTrial.h"
#include "app/balance/RoundTask.h"

namespace app::balance {

inline constexpr float kNoTime = std::numeric_limits<float>::infinity();

// A race's time for the searches: infinity when the car did not finish.
float TimeOf(const RaceOutcome& outcome);

// The ideal plan with one gear's shift point moved, in one nitro condition: the best race
// times with the gear left in the perfect-shift band, before it (lower revs) and past it, and
// the needle angles those best shifts outside the band were judged on.
struct ShiftCheck {
  float inBand = kNoTime;
  float early = kNoTime;
  float earlyNeedle = 0;
  float late = kNoTime;
  float lateNeedle = 0;
};

struct GearCheck {
  ShiftCheck onNitro;   // the nitro fired in this gear, burning at the shift
  ShiftCheck offNitro;  // no nitro in the race
  // The needle's largest move towards full scale in the gear between two chances to shift
  // (GearSeen), in degrees.
  float stepOnNitro = 0;
  float stepOffNitro = 0;
};

class IdealSearch final : public RoundTask {
 public:
  IdealSearch(const GameContent& content, const ContentFacts& facts, int car, int mode,
              const StageSet& stages, uint32_t seed, float frameTime);
  ~IdealSearch() override;

  bool done() const override { return round_ == Round::Done; }
  std::vector<RaceSetup> NextRound() override;
  void Take(const std::vector<RaceOutcome>& outcomes) override;

  const DrivingPlan& plan() const { return best_; }
  float time() const { return bestTime_; }
  const RaceOutcome& outcome() const { return bestOutcome_; }
  // Per gear left; the shift checks in the modes where the driver shifts.
  const std::vector<GearCheck>& gearChecks() const { return checks_; }

 private:
  enum class Round { CommonPoint, Nitro, OwnPoint, ShiftChecks, Done };
  // A race of the ShiftChecks round: the gear whose shift point it moves, on nitro or not.
  struct CheckRace {
    size_t gear = 0;
    bool onNitro = false;
  };

  RaceSetup SetupFor(const DrivingPlan& plan) const;
  std::vector<float> CandidateAims() const;
  void AddShiftChecks();
  void TakeNeedleSteps(const RaceOutcome& outcome);
  void TakeShiftCheck(const CheckRace& race, const RaceOutcome& outcome, float time);
  void Advance();

  const GameContent& content_;
  const CarFacts& car_;
  int carIndex_;
  int mode_;
  game::GameAssets::ValuesToSave progress_;
  uint32_t seed_;
  float frameTime_;
  Round round_;
  int gear_ = 0;  // the gear of the OwnPoint round
  std::vector<DrivingPlan> tried_;
  std::vector<CheckRace> checkRaces_;  // of the ShiftChecks round, one per plan tried
  DrivingPlan best_;
  float bestTime_ = kNoTime;
  RaceOutcome bestOutcome_;
  std::vector<GearCheck> checks_;
};

}  // namespace app::balance
