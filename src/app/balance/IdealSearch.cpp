/*
 * Finds the fastest DrivingPlan for one car by coordinate search: each round copies best_, varies
 * one part of it and races every variant. NextRound fills tried_ with the plans and hands out
 * their setups; Take pairs the outcomes with tried_ by index, keeps the fastest as best_ and calls
 * Advance to pick the next round. The two must therefore alternate, and outcomes must come back in
 * the order of the setups. The ShiftChecks round also fills checkRaces_ in step with tried_, and
 * its results go to checks_, one entry per up-shift.
 */
#include "app/balance/IdealSearch.h"

#include <algorithm>
#include <cmath>

#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"

namespace app::balance {

namespace {

// Shift points tried across the rev range, as fractions of the gear's top speed (1: at the
// limiter), and the points tried inside a band, as fractions of its width.
constexpr float kRevPoints[] = {0.0f, 0.2f,  0.35f, 0.5f,  0.6f, 0.7f,
                                0.8f, 0.85f, 0.9f,  0.95f, 1.0f};
constexpr float kBandPoints[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

}  // namespace

// Infinity loses every "less than" comparison, so an unfinished race can't become the best plan or
// a best check time.
float TimeOf(const RaceOutcome& outcome) { return outcome.finished ? outcome.playerTime : kNoTime; }

// The car's facts and the content are held by reference, so both must outlive the search. A car
// index outside the facts' list throws from at().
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
  // The launch aims at the middle of the perfect-start band: a band from 0.4 to 0.6 gives the
  // fraction 0.5, which is then turned into a needle angle.
  best_.launchAim = AngleAt(facts.launchLimits, 0.5f * (start.lo + start.hi));
  // One shift fewer than there are gears: five gears give four up-shifts. The lower bound of 0
  // keeps the vector sizes below from wrapping for a car without gears.
  const int shifts = std::max(car_.gears() - 1, 0);
  best_.shiftAim.assign(static_cast<size_t>(shifts), car_.tachometerLimits.x);
  best_.nitroGear = 0;
  best_.anticipate = true;
  checks_.resize(static_cast<size_t>(shifts));
  // With an automatic box or a single gear there is no shift point to search, so the nitro round
  // comes first.
  round_ = mode == game::GameModes::AUTOMATIC || shifts == 0 ? Round::Nitro : Round::CommonPoint;
}

IdealSearch::~IdealSearch() = default;

// Every race of the search shares the same car, progress, seed and frame time, so a difference in
// time comes from the plan alone.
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

// Gathers fractions of the dial, merges near-equal ones and turns the rest into angles. A band
// from 0.7 to 0.9 gives 0.72, 0.76, 0.80, 0.84 and 0.88; in manual mode the rev points join them,
// and 0.80 is raced once although both lists hold it. With an empty band outside manual mode the
// result is empty, and the round simply has no races.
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
  // std::unique compares neighbours only, so the sort has to come first. Of a close group the
  // lowest fraction stays.
  fractions.erase(std::unique(fractions.begin(), fractions.end(),
                              [](float a, float b) { return std::fabs(a - b) < 0.01f; }),
                  fractions.end());
  std::vector<float> aims;
  for (float t : fractions) aims.push_back(AngleAt(limits, t));
  return aims;
}

// Builds the plans of the current round without changing round_ or best_; only Take moves the
// search on. Both lists are cleared first, so that indices from the previous round can't be
// matched with the new outcomes.
std::vector<RaceSetup> IdealSearch::NextRound() {
  tried_.clear();
  checkRaces_.clear();
  switch (round_) {
    case Round::CommonPoint:
      for (float aim : CandidateAims()) {
        DrivingPlan plan = best_;
        std::fill(plan.shiftAim.begin(), plan.shiftAim.end(), aim);
        tried_.push_back(plan);
      }
      break;
    case Round::Nitro:
      // At least one race is run even for a car without gears, so a time is still measured.
      for (int gear = 0; gear < std::max(car_.gears(), 1); ++gear) {
        DrivingPlan plan = best_;
        plan.nitroGear = gear;
        tried_.push_back(plan);
      }
      break;
    case Round::OwnPoint:
      for (float aim : CandidateAims()) {
        DrivingPlan plan = best_;
        // best_ already holds the points found for the lower gears, so each gear is tuned on top
        // of the earlier gains.
        plan.shiftAim[static_cast<size_t>(gear_)] = aim;
        tried_.push_back(plan);
      }
      break;
    case Round::ShiftChecks:
      AddShiftChecks();
      break;
    case Round::Done:
      break;
  }
  std::vector<RaceSetup> setups;
  for (const DrivingPlan& plan : tried_) setups.push_back(SetupFor(plan));
  return setups;
}

// Four up-shifts and five candidate aims make 4 * 2 * 5 = 40 races. Each plan and its CheckRace
// are appended together; Take relies on their sharing an index.
void IdealSearch::AddShiftChecks() {
  // Each gear's shift point across the candidates with the rest of the ideal plan kept: once
  // with the nitro fired on entering the gear, so that it burns at the shift, once without.
  const std::vector<float> aims = CandidateAims();
  for (size_t gear = 0; gear < checks_.size(); ++gear) {
    for (bool onNitro : {true, false}) {
      for (float aim : aims) {
        DrivingPlan plan = best_;
        // A nitro gear of -1 is the plan without nitro.
        plan.nitroGear = onNitro ? static_cast<int>(gear) : -1;
        plan.shiftAim[gear] = aim;
        tried_.push_back(plan);
        checkRaces_.push_back({gear, onNitro});
      }
    }
  }
}

void IdealSearch::Take(const std::vector<RaceOutcome>& outcomes) {
  for (size_t i = 0; i < outcomes.size() && i < tried_.size(); ++i) {
    const float time = TimeOf(outcomes[i]);
    // The strict comparison keeps the earlier plan on a tie. This runs in every round, so a race
    // of the shift checks can still replace the best plan.
    if (time < bestTime_) {
      bestTime_ = time;
      best_ = tried_[i];
      bestOutcome_ = outcomes[i];
    }
    TakeNeedleSteps(outcomes[i]);
    // checkRaces_ is empty outside the ShiftChecks round, which makes this a no-op there.
    if (i < checkRaces_.size()) TakeShiftCheck(checkRaces_[i], outcomes[i], time);
  }
  Advance();
}

// Keeps the largest step seen over all races, whatever their time. The top gear has no entry in
// checks_ and is left out, and a race that could not be set up brings an empty gear list.
void IdealSearch::TakeNeedleSteps(const RaceOutcome& outcome) {
  for (size_t gear = 0; gear < checks_.size() && gear < outcome.gears.size(); ++gear) {
    GearCheck& check = checks_[gear];
    check.stepOnNitro = std::max(check.stepOnNitro, outcome.gears[gear].stepOnNitro);
    check.stepOffNitro = std::max(check.stepOffNitro, outcome.gears[gear].stepOffNitro);
  }
}

// Files one race's time under in band, early or late for its gear and nitro condition. The needle
// reached in the race decides, not the aim of the plan. An unfinished race has an infinite time
// and changes nothing.
void IdealSearch::TakeShiftCheck(const CheckRace& race, const RaceOutcome& outcome, float time) {
  if (race.gear >= outcome.gears.size()) return;
  const GearSeen& seen = outcome.gears[race.gear];
  // A charge spent before the shift does not count as a shift on nitro.
  if (!seen.left || seen.shiftOnNitro != race.onNitro) return;
  ShiftCheck& check = race.onNitro ? checks_[race.gear].onNitro : checks_[race.gear].offNitro;
  // Judged as the game judges it: the needle the shift was made on.
  if (game::GameHelp::IsBetween(seen.shiftNeedle, car_.perfectShiftRange.x,
                                car_.perfectShiftRange.y)) {
    check.inBand = std::min(check.inBand, time);
    return;
  }
  // The needle is known to be outside the range here, so one comparison picks the side: with a
  // lower edge at 0.8, a shift at 0.75 is early and one at 0.95 is late.
  const bool early = FractionAt(car_.tachometerLimits, seen.shiftNeedle) < car_.PerfectBand().lo;
  float& best = early ? check.early : check.late;
  // Time and needle angle change together, so the stored angle belongs to the race with the stored
  // time.
  if (time < best) {
    best = time;
    (early ? check.earlyNeedle : check.lateNeedle) = seen.shiftNeedle;
  }
}

// A manual car with five gears goes through seven rounds: the common point, the nitro, four own
// points and the shift checks. An automatic one is done after the nitro round.
void IdealSearch::Advance() {
  const bool shifts = mode_ != game::GameModes::AUTOMATIC && !checks_.empty();
  switch (round_) {
    case Round::CommonPoint:
      round_ = Round::Nitro;
      break;
    case Round::Nitro:
      round_ = shifts ? Round::OwnPoint : Round::Done;
      gear_ = 0;
      break;
    case Round::OwnPoint:
      // gear_ stays in OwnPoint for each index of checks_; with four shifts it runs from 0 to 3,
      // and reaching 4 starts the checks.
      if (++gear_ >= static_cast<int>(checks_.size())) round_ = Round::ShiftChecks;
      break;
    case Round::ShiftChecks:
    case Round::Done:
      round_ = Round::Done;
      break;
  }
}

}  // namespace app::balance
