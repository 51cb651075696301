#include "app/balance/IdealSearch.h"

#include <algorithm>
#include <cmath>

#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"

namespace app::balance {

namespace {

// Shift points tried across the rev range, as fractions of the gear's top speed (1: at the
// limiter), and the points tried inside a band, as fractions of its width.
constexpr float kRevPoints[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f};
constexpr float kBandPoints[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

}  // namespace

float TimeOf(const RaceOutcome& outcome) { return outcome.finished ? outcome.playerTime : kNoTime; }

IdealSearch::IdealSearch(const GameContent& content, const ContentFacts& facts, int car, int mode,
                         const StageSet& stages, uint32_t seed, float frameTime)
    : content_(content),
      car_(facts.cars.at(static_cast<size_t>(car))),
      carIndex_(car),
      mode_(mode),
      progress_(ProgressWithStages(content, car, stages)),
      seed_(seed),
      frameTime_(frameTime) {
  const Band start = facts.PerfectStartBand();
  best_.launchAim = AngleAt(facts.launchLimits, 0.5f * (start.lo + start.hi));
  const int shifts = std::max(car_.gears() - 1, 0);
  best_.shiftAim.assign(static_cast<size_t>(shifts), car_.tachometerLimits.x);
  best_.nitroGear = 0;
  best_.anticipate = true;
  checks_.resize(static_cast<size_t>(shifts));
  round_ = mode == game::GameModes::AUTOMATIC || shifts == 0 ? Round::Nitro : Round::CommonPoint;
}

RaceSetup IdealSearch::SetupFor(const DrivingPlan& plan) const {
  RaceSetup setup;
  setup.car = carIndex_;
  setup.mode = mode_;
  setup.progress = progress_;
  setup.opponentChoice = OpponentChoice::Template;
  setup.opponent = 0;
  setup.plan = plan;
  setup.seed = seed_;
  setup.frameTime = frameTime_;
  // The player's time does not depend on the opponent.
  setup.waitForOpponent = false;
  return setup;
}

std::vector<float> IdealSearch::CandidateAims() const {
  const platform::Vec2 limits = car_.tachometerLimits;
  std::vector<float> fractions;
  const Band band = car_.ShiftBand(mode_);
  if (!band.Empty()) {
    for (float p : kBandPoints) fractions.push_back(band.lo + (band.hi - band.lo) * p);
  }
  // The robotic box shifts only on a release in its band: points elsewhere never shift.
  if (mode_ == game::GameModes::MANUAL) {
    for (float t : kRevPoints) fractions.push_back(t);
  }
  std::sort(fractions.begin(), fractions.end());
  fractions.erase(std::unique(fractions.begin(), fractions.end(),
                              [](float a, float b) { return std::fabs(a - b) < 0.01f; }),
                  fractions.end());
  std::vector<float> aims;
  for (float t : fractions) aims.push_back(AngleAt(limits, t));
  return aims;
}

std::vector<RaceSetup> IdealSearch::NextRound() {
  tried_.clear();
  switch (round_) {
    case Round::CommonPoint:
      for (float aim : CandidateAims()) {
        DrivingPlan plan = best_;
        std::fill(plan.shiftAim.begin(), plan.shiftAim.end(), aim);
        tried_.push_back(plan);
      }
      break;
    case Round::Nitro:
      for (int gear = 0; gear < std::max(car_.gears(), 1); ++gear) {
        DrivingPlan plan = best_;
        plan.nitroGear = gear;
        tried_.push_back(plan);
      }
      break;
    case Round::OwnPoint:
      for (float aim : CandidateAims()) {
        DrivingPlan plan = best_;
        plan.shiftAim[static_cast<size_t>(gear_)] = aim;
        tried_.push_back(plan);
      }
      break;
    case Round::Done:
      break;
  }
  std::vector<RaceSetup> setups;
  for (const DrivingPlan& plan : tried_) setups.push_back(SetupFor(plan));
  return setups;
}

void IdealSearch::Take(const std::vector<RaceOutcome>& outcomes) {
  for (size_t i = 0; i < outcomes.size() && i < tried_.size(); ++i) {
    const float time = TimeOf(outcomes[i]);
    if (time < bestTime_) {
      bestTime_ = time;
      best_ = tried_[i];
      bestOutcome_ = outcomes[i];
    }
    if (round_ != Round::OwnPoint) continue;
    const auto& needles = outcomes[i].shiftNeedles;
    if (static_cast<size_t>(gear_) >= needles.size()) continue;
    // Judged as the game judges it: the needle the shift was made on.
    const float needle = needles[static_cast<size_t>(gear_)];
    GearCheck& check = checks_[static_cast<size_t>(gear_)];
    if (game::GameHelp::IsBetween(needle, car_.perfectShiftRange.x, car_.perfectShiftRange.y)) {
      check.inBand = std::min(check.inBand, time);
    } else if (time < check.outOfBand) {
      check.outOfBand = time;
      check.outOfBandAim = needle;
    }
  }
  Advance();
}

void IdealSearch::Advance() {
  switch (round_) {
    case Round::CommonPoint:
      round_ = Round::Nitro;
      break;
    case Round::Nitro:
      round_ =
          mode_ == game::GameModes::AUTOMATIC || checks_.empty() ? Round::Done : Round::OwnPoint;
      gear_ = 0;
      break;
    case Round::OwnPoint:
      if (++gear_ >= static_cast<int>(checks_.size())) round_ = Round::Done;
      break;
    case Round::Done:
      break;
  }
}

}  // namespace app::balance
