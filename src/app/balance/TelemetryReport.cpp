/*
 * Builds the RunReading of a recorded run. ReadRecordedRun reads the file, works out both cars'
 * figures, judges the player's gear changes and points each race at an ideal driver shared by
 * races of the same car, mode and stages. SearchIdeals then fills in each ideal driver's plan and
 * time, and RaceIdealsAndShifts races these plans again to get samples and the cost of single
 * shifts. The steps must run in this order, since each one reads what the one before left in the
 * RunReading.
 */
#include "app/balance/TelemetryReport.h"

#include <map>
#include <memory>
#include <tuple>

#include "app/balance/RacePool.h"
#include "app/balance/RoundTask.h"
#include "platform/core/TerminalText.h"
#include "race/GameManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace app::balance {

namespace {

using Car = game::RaceTelemetry::Car;
constexpr Car kPlayer = game::RaceTelemetry::kPlayer;
constexpr Car kOpponent = game::RaceTelemetry::kOpponent;

// Gives the first match, or -1 when the id is not in the list.
int CarIndex(const std::vector<CarFacts>& cars, const std::string& carId) {
  for (size_t i = 0; i < cars.size(); ++i) {
    if (cars[i].carId == carId) return static_cast<int>(i);
  }
  return -1;
}

std::string OpponentName(const ContentFacts& facts, const std::string& carId) {
  for (const auto* list : {&facts.opponents, &facts.cars}) {
    const int i = CarIndex(*list, carId);
    if (i >= 0) return (*list)[static_cast<size_t>(i)].name;
  }
  return platform::TerminalSafe(carId);  // the file's text, not the content's
}

// The player's up-shift judged as the race judges it: on the needle of the gear being left. A
// tap comes between two steps and is judged on the needle the last step showed, which lags the
// speed by a step; a robotic release or the automatic box shifts within a step, on the needle
// that step turned to, from the speed the last step in the gear left.
ShiftReading Judge(const RunShift& shift, const CarFacts& car, int mode) {
  ShiftReading reading;
  reading.shift = shift;
  const size_t gear = static_cast<size_t>(shift.from - 1);
  // Gears count from 1 and gearTops from 0, so a shift out of gear 2 reads entry 1; a gear beyond
  // the list gets a top speed of 0.
  const float top = gear < car.gearTops.size() ? static_cast<float>(car.gearTops[gear]) : 0.0f;
  const float speed = mode == game::GameModes::MANUAL ? shift.shownSpeed : shift.speed;
  reading.needle =
      game::CarHelp::WrapAngle(game::CarHelp::NeedleAngle(speed, top, car.tachometerLimits));
  game::UIHelp::Dashboard dashboard;
  dashboard.tachometerLimits = car.tachometerLimits;
  dashboard.perfectShiftRange = car.perfectShiftRange;
  // The perfect range is tested first, so IsLateShift only has to part the needles outside it into
  // late and early. Down-shifts pass through here too, but the table and the CSV leave their
  // timing out.
  if (game::GameHelp::IsBetween(reading.needle, car.perfectShiftRange.x, car.perfectShiftRange.y)) {
    reading.timing = game::ShiftTiming::Perfect;
  } else {
    reading.timing = game::GameManager::IsLateShift(reading.needle, dashboard)
                         ? game::ShiftTiming::Late
                         : game::ShiftTiming::Early;
  }
  return reading;
}

// The plan is passed apart from the ideal so that RaceIdealsAndShifts can hand in a copy with one
// shift changed. Seed and frame time are the same for all these races, which leaves that shift as
// the difference between the times.
RaceSetup IdealSetup(const GameContent& content, const IdealRun& ideal, const DrivingPlan& plan,
                     const SweepOptions& options) {
  RaceSetup setup;
  setup.car = ideal.car;
  setup.mode = ideal.mode;
  setup.progress = ProgressWithStages(content, ideal.car, ideal.stages);
  setup.opponentChoice = OpponentChoice::Template;
  setup.plan = plan;
  setup.seed = options.seed;
  setup.frameTime = options.frameTime;
  setup.waitForOpponent = false;  // the player's race does not depend on the opponent
  return setup;
}

// One ideal driver per car, mode and stage set of the file, found by the tool's search.
void SearchIdeals(const GameContent& content, RacePool& pool, RunReading& run) {
  // The tasks are plain pointers to the searches, which this vector owns until the results are
  // read. Search i belongs to ideal i.
  std::vector<std::unique_ptr<IdealSearch>> searches;
  std::vector<RoundTask*> tasks;
  for (const IdealRun& ideal : run.ideals) {
    searches.push_back(std::make_unique<IdealSearch>(content, run.facts, ideal.car, ideal.mode,
                                                     ideal.stages, run.options.seed,
                                                     run.options.frameTime));
    tasks.push_back(searches.back().get());
  }
  RunRounds(pool, tasks);
  for (size_t i = 0; i < searches.size(); ++i) {
    run.ideals[i].plan = searches[i]->plan();
    run.ideals[i].time = searches[i]->time();
  }
}

// The ideal races again, sampled, and each of the player's first up-shifts out of a gear put
// into the ideal race on its own.
void RaceIdealsAndShifts(const GameContent& content, RacePool& pool, RunReading& run) {
  // The ideal races come first and the single-shift races after them, and the outcomes are read
  // back by that order: with 2 ideals and 3 shifts, outcomes 0 and 1 are the ideals and 2 to 4 the
  // shifts.
  std::vector<RaceSetup> setups;
  for (const IdealRun& ideal : run.ideals) {
    setups.push_back(IdealSetup(content, ideal, ideal.plan, run.options));
    setups.back().keepSamples = true;
  }
  // These pointers lead into the readings' shift lists, which must not grow until the losses are
  // written back below.
  std::vector<std::pair<ShiftReading*, size_t>> estimated;  // with its ideal
  for (RaceReading& reading : run.readings) {
    const IdealRun& ideal = run.ideals[reading.ideal];
    // The automatic mode gets no estimate, so lost keeps its kNoTime.
    if (ideal.mode == game::GameModes::AUTOMATIC) continue;
    std::vector<bool> seen(ideal.plan.shiftAim.size(), false);
    for (ShiftReading& shift : reading.shifts) {
      const size_t gear = static_cast<size_t>(shift.shift.from - 1);
      // Only a shift up by one gear fits a plan, which has one aim per gear. A second shift out of
      // the same gear, after a down-shift, is passed over and keeps kNoTime.
      if (shift.shift.to != shift.shift.from + 1 || gear >= seen.size() || seen[gear]) continue;
      seen[gear] = true;
      // Each estimate starts from a fresh copy of the ideal plan, so the effects of several shifts
      // do not add up in one race.
      DrivingPlan plan = ideal.plan;
      plan.shiftAim[gear] = shift.needle;
      setups.push_back(IdealSetup(content, ideal, plan, run.options));
      estimated.emplace_back(&shift, reading.ideal);
    }
  }
  const std::vector<RaceOutcome> outcomes = pool.Run(setups);
  for (size_t i = 0; i < run.ideals.size(); ++i) {
    IdealRun& ideal = run.ideals[i];
    const RaceOutcome& outcome = outcomes[i];
    ideal.samples = outcome.samples;
    ideal.step = outcome.sampleStep;
    ideal.figures = FiguresOfRun(ideal.samples, ideal.step, outcome.raceDistance,
                                 game::VehicleController::kPlayerDistancePerSpeed);
  }
  for (size_t i = 0; i < estimated.size(); ++i) {
    const auto [shift, ideal] = estimated[i];
    const float time = TimeOf(outcomes[run.ideals.size() + i]);
    const float best = run.ideals[ideal].time;
    // Above 0 means the player's shift point is slower: 12.40 s against a best of 12.25 s gives
    // 0.15 s lost. If either race has no time, the difference would mean nothing and kNoTime
    // stands instead.
    shift->lost = time < kNoTime && best < kNoTime ? time - best : kNoTime;
  }
}

}  // namespace

RunReading ReadRecordedRun(const std::filesystem::path& file, const GameContent& content,
                           const SweepOptions& options) {
  RunReading run;
  run.file = file.string();
  run.options = options;
  run.races = ReadTelemetryFile(file);
  run.facts = ReadContentFacts(content);
  // Maps car, mode and stages to a position in run.ideals. If the first and third of three races
  // match, the readings point at 0, 1 and 0, and two searches do for three races.
  std::map<std::tuple<int, int, StageSet>, size_t> ideals;
  for (const RecordedRace& race : run.races) {
    RaceReading reading;
    reading.car = CarIndex(run.facts.cars, race.playerCar);
    // The player's car must be in the content, because the ideal driver is raced in it; an unknown
    // opponent only costs its name.
    if (reading.car < 0) {
      throw TelemetryFileError(
          race.line, "the car " + race.playerCar + " of race " + std::to_string(race.number) +
                         " is not in the car list of the content " + content.folder.string());
    }
    // The size before adding is the position the new ideal will take; for a key already there
    // try_emplace keeps the old position.
    const auto [at, added] =
        ideals.try_emplace({reading.car, race.mode, race.stages}, run.ideals.size());
    if (added) {
      IdealRun& ideal = run.ideals.emplace_back();
      ideal.car = reading.car;
      ideal.mode = race.mode;
      ideal.stages = race.stages;
    }
    // A position rather than a pointer, since run.ideals may still grow and move.
    reading.ideal = at->second;
    reading.opponent = OpponentName(run.facts, race.opponentCar);
    // The two cars turn speed into distance by different factors, so each needs its own constant
    // here.
    reading.player = FiguresOfRun(race.samples[kPlayer], race.step, race.raceDistance,
                                  game::VehicleController::kPlayerDistancePerSpeed);
    reading.opponentRun = FiguresOfRun(race.samples[kOpponent], race.step, race.raceDistance,
                                       game::VehicleController::kOpponentDistancePerSpeed);
    const CarFacts& car = run.facts.cars[static_cast<size_t>(reading.car)];
    for (const RunShift& shift : reading.player.shifts) {
      reading.shifts.push_back(Judge(shift, car, race.mode));
    }
    run.readings.push_back(std::move(reading));
  }
  // Without races there is nothing to search, so the scratch folder and the pool are not set up.
  if (run.races.empty()) return run;
  // Declared before the pool so that the pool, which is given its path, is destroyed first.
  ScratchFolder scratch;
  RacePool pool(content, options.threads, scratch.path());
  SearchIdeals(content, pool, run);
  RaceIdealsAndShifts(content, pool, run);
  return run;
}

}  // namespace app::balance
