#pragma once
// The ideal driver of one car, gearbox mode and set of upgrade stages: a perfect launch, the
// nitro at the moment that gains most, and the up-shift points that minimise the race time,
// found by racing. The search runs in rounds, each a batch of races that can run side by side:
// first one shift point for every gear, then the nitro moment, then each gear's own point in
// turn. The rounds of the last step also tell, per gear, how fast shifting in the
// perfect-shift band is against shifting anywhere else.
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

struct GearCheck {
  float inBand = kNoTime;     // best time with this gear left in the perfect-shift band
  float outOfBand = kNoTime;  // best time with it left anywhere else
  float outOfBandAim = 0;     // the needle angle of that best shift outside the band
};

class IdealSearch final : public RoundTask {
 public:
  IdealSearch(const GameContent& content, const ContentFacts& facts, int car, int mode,
              const StageSet& stages, uint32_t seed, float frameTime);

  bool done() const override { return round_ == Round::Done; }
  std::vector<RaceSetup> NextRound() override;
  void Take(const std::vector<RaceOutcome>& outcomes) override;

  const DrivingPlan& plan() const { return best_; }
  float time() const { return bestTime_; }
  const RaceOutcome& outcome() const { return bestOutcome_; }
  // Per gear left, for the modes where the driver shifts.
  const std::vector<GearCheck>& gearChecks() const { return checks_; }

 private:
  enum class Round { CommonPoint, Nitro, OwnPoint, Done };

  RaceSetup SetupFor(const DrivingPlan& plan) const;
  std::vector<float> CandidateAims() const;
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
  DrivingPlan best_;
  float bestTime_ = kNoTime;
  RaceOutcome bestOutcome_;
  std::vector<GearCheck> checks_;
};

}  // namespace app::balance
