/*
 * Fills one SweepResult in four phases that share a race pool and must run in order, because each
 * later one reads what an earlier one left. The ideal searches give every car and mode its best
 * plans, the stage sweep races those plans on further stage sets and builds the upgrade paths, the
 * typical driver races the cars and the steps of those paths, and the careers take the path times.
 * Each phase first gathers its work, runs it as one batch and then matches results to requests by
 * position. The win rates and the gain at the end are read-only helpers over the finished figures.
 */
#include "app/balance/Sweep.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

#include "app/balance/RacePool.h"
#include "app/balance/TypicalDriver.h"

namespace app::balance {

namespace {

// A seed for one race from the sweep's seed and what the race is: the same race gets the same
// seed in every run, whatever else the sweep does.
uint32_t SeedOf(uint32_t base, uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0) {
  // Each value is mixed in before the next, so its position counts as well as its size. The final
  // | 1u makes every seed odd and so never zero.
  uint64_t x = base;
  for (uint32_t v : {a, b, c, d}) {
    x = (x ^ v) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
  }
  return static_cast<uint32_t>(x ^ (x >> 32)) | 1u;
}

using ConfigKey = std::tuple<int, int, StageSet>;  // car, mode, stages

// The set is taken by value, so callers can pass kStock or the full set and get a changed copy.
// Other kinds keep their stage.
StageSet With(StageSet stages, int kind, int32_t stage) {
  stages[static_cast<size_t>(kind)] = stage;
  return stages;
}

IdealFigures FiguresOf(const IdealSearch& search) {
  IdealFigures figures;
  figures.time = search.time();
  figures.plan = search.plan();
  figures.gears = search.gearChecks();
  figures.perfectShifts = search.outcome().perfectShifts;
  figures.perfectStart = search.outcome().perfectStart;
  return figures;
}

// Searches are queued by car, then mode, then stock before full, and read back with one running
// index in the same order. With three modes, car 1 in mode 2 has its stock search at index 8 and
// its full one at 9; changing one loop without the other would hand figures to the wrong car.
void RunIdealSearches(const GameContent& content, RacePool& pool, SweepResult& result) {
  const StageSet full = FullStages(content.data);
  std::vector<std::unique_ptr<IdealSearch>> searches;
  std::vector<RoundTask*> tasks;
  for (size_t car = 0; car < result.cars.size(); ++car) {
    for (int mode = 1; mode <= kModes; ++mode) {
      for (const StageSet& stages : {kStock, full}) {
        searches.push_back(
            std::make_unique<IdealSearch>(content, result.facts, static_cast<int>(car), mode,
                                          stages, result.options.seed, result.options.frameTime));
        // The tasks only borrow the searches. Growth of the searches vector moves the owning
        // pointers but not the objects, so these raw pointers stay good until the function
        // returns.
        tasks.push_back(searches.back().get());
      }
    }
  }
  RunRounds(pool, tasks);
  size_t i = 0;
  for (auto& modes : result.cars) {
    for (CarModeFigures& figures : modes) {
      figures.stock = FiguresOf(*searches[i++]);
      figures.full = FiguresOf(*searches[i++]);
    }
  }
}

// Ideal times of further stage sets: the better of the car's two ideal plans (stock and fully
// bought), so that a plan that happens to miss a band on this set does not decide its time.
class StageSetTimes {
 public:
  // Starts with the times the ideal searches already found, so these two sets are not raced again.
  // RunIdealSearches must have filled result.cars before this.
  StageSetTimes(const GameContent& content, SweepResult& result)
      : content_(content), result_(result) {
    const StageSet full = FullStages(content.data);
    for (size_t car = 0; car < result.cars.size(); ++car) {
      for (int mode = 1; mode <= kModes; ++mode) {
        const CarModeFigures& figures = result.cars[car][static_cast<size_t>(mode - 1)];
        times_[{static_cast<int>(car), mode, kStock}] = figures.stock.time;
        times_[{static_cast<int>(car), mode, full}] = figures.full.time;
      }
    }
  }

  // Only notes the request; the set drops duplicates, and the time can be read after RunWanted.
  void Want(int car, int mode, const StageSet& stages) {
    if (!times_.contains({car, mode, stages})) wanted_.insert({car, mode, stages});
  }

  void RunWanted(RacePool& pool) {
    std::vector<RaceSetup> setups;
    std::vector<ConfigKey> keys(wanted_.begin(), wanted_.end());
    for (const auto& [car, mode, stages] : keys) {
      const CarModeFigures& figures =
          result_.cars[static_cast<size_t>(car)][static_cast<size_t>(mode - 1)];
      // Each key adds exactly two setups, the stock plan first, which the reading loop below
      // relies on: key 3 owns outcomes 6 and 7. Adding a plan here means changing that indexing
      // too.
      for (const DrivingPlan* plan : {&figures.stock.plan, &figures.full.plan}) {
        RaceSetup setup;
        setup.car = car;
        setup.mode = mode;
        setup.progress = ProgressWithStages(content_, car, stages);
        setup.plan = *plan;
        setup.seed = result_.options.seed;
        setup.frameTime = result_.options.frameTime;
        setup.waitForOpponent = false;
        setups.push_back(std::move(setup));
      }
    }
    const std::vector<RaceOutcome> outcomes = pool.Run(setups);
    for (size_t i = 0; i < keys.size(); ++i) {
      times_[keys[i]] = std::min(TimeOf(outcomes[2 * i]), TimeOf(outcomes[2 * i + 1]));
    }
    wanted_.clear();
  }

  // A set that was never raced reads as kNoTime, just like a car without a usable time, so a
  // forgotten Want shows up as a wrong figure and not as an error.
  float At(int car, int mode, const StageSet& stages) const {
    auto it = times_.find({car, mode, stages});
    return it == times_.end() ? kNoTime : it->second;
  }

 private:
  const GameContent& content_;
  SweepResult& result_;
  std::map<ConfigKey, float> times_;
  std::set<ConfigKey> wanted_;
};

// Greedy: each turn compares the next stage of every kind, so a cheap later stage stays hidden
// until the ones before it are bought. If one kind costs 100 then 300 and another costs 200, the
// order is 100, 200, 300. Prices do not depend on the car, so one path serves all cars.
std::vector<std::pair<int, int32_t>> CheapestFirstPath(const GameData& data) {
  // The order in which a player buys a car's stages when always taking the cheapest next one.
  std::vector<std::pair<int, int32_t>> path;  // kind, stage
  StageSet stages = kStock;
  for (;;) {
    int bestKind = -1;
    int32_t bestPrice = 0;
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
      const auto& list = StagesOfKind(data, kind);
      const int32_t next = stages[static_cast<size_t>(kind)] + 1;
      if (next >= static_cast<int32_t>(list.size())) continue;
      const int32_t price = list[static_cast<size_t>(next)].price;
      // The test on bestKind lets the first candidate in whatever its price. The strict comparison
      // keeps the lower kind number on a tie, so the path is the same in every run.
      if (bestKind < 0 || price < bestPrice) {
        bestKind = kind;
        bestPrice = price;
      }
    }
    // Every kind has reached its last stage. Each turn before this raised one stage by one, so the
    // loop must end here.
    if (bestKind < 0) return path;
    stages[static_cast<size_t>(bestKind)] += 1;
    path.emplace_back(bestKind, stages[static_cast<size_t>(bestKind)]);
  }
}

// Works in two passes: the first asks for every stage set the second will read, with a single
// batch of races between them. A new figure in the second pass needs its set requested in the
// first.
void SweepStages(const GameContent& content, RacePool& pool, SweepResult& result) {
  const GameData& data = content.data;
  const StageSet full = FullStages(data);
  StageSetTimes times(content, result);
  const int cars = static_cast<int>(result.cars.size());
  const auto path = CheapestFirstPath(data);
  for (int car = 0; car < cars; ++car) {
    for (int mode = 1; mode <= kModes; ++mode) {
      for (int kind = 0; kind < kUpgradeKinds; ++kind) {
        const int32_t count = static_cast<int32_t>(StagesOfKind(data, kind).size());
        for (int32_t stage = 0; stage < count; ++stage) {
          // The stock car with stage - 1 needs no request here for later stages, since the turn
          // before asked for it. On top of the full set both neighbours are requested; repeats
          // cost nothing, as Want drops them.
          times.Want(car, mode, With(kStock, kind, stage));
          times.Want(car, mode, With(full, kind, stage));
          times.Want(car, mode, With(full, kind, stage - 1));
        }
      }
      StageSet stages = kStock;
      for (const auto& [kind, stage] : path) {
        stages[static_cast<size_t>(kind)] = stage;
        times.Want(car, mode, stages);
      }
    }
  }
  times.RunWanted(pool);

  for (int car = 0; car < cars; ++car) {
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
      const int32_t count = static_cast<int32_t>(StagesOfKind(data, kind).size());
      for (int32_t stage = 0; stage < count; ++stage) {
        StageFigures figures;
        figures.car = car;
        figures.kind = kind;
        figures.stage = stage;
        figures.price = StagesOfKind(data, kind)[static_cast<size_t>(stage)].price;
        figures.level = StagesOfKind(data, kind)[static_cast<size_t>(stage)].level;
        for (int mode = 1; mode <= kModes; ++mode) {
          const size_t m = static_cast<size_t>(mode - 1);
          // Before and after differ in this one kind only, so their gap is what the stage itself
          // brings, once on a stock car and once beside all other upgrades.
          figures.aloneBefore[m] = times.At(car, mode, With(kStock, kind, stage - 1));
          figures.aloneAfter[m] = times.At(car, mode, With(kStock, kind, stage));
          figures.restBefore[m] = times.At(car, mode, With(full, kind, stage - 1));
          figures.restAfter[m] = times.At(car, mode, With(full, kind, stage));
        }
        result.stages.push_back(figures);
      }
    }
    std::vector<PathPoint> points;
    // One point is carried through all steps, so its spending and stages add up. Step 0 is the
    // bare car, which gives one point more than the path has purchases: a car for 1000 with stages
    // at 100 and 200 gives 1000, 1100 and 1300.
    PathPoint point;
    point.spent = result.facts.cars[static_cast<size_t>(car)].price;
    StageSet stages = kStock;
    for (size_t step = 0; step <= path.size(); ++step) {
      if (step > 0) {
        const auto [kind, stage] = path[step - 1];
        stages[static_cast<size_t>(kind)] = stage;
        point.kind = kind;
        point.stage = stage;
        point.spent += StagesOfKind(data, kind)[static_cast<size_t>(stage)].price;
      }
      point.stages = stages;
      for (int mode = 1; mode <= kModes; ++mode) {
        point.time[static_cast<size_t>(mode - 1)] = times.At(car, mode, stages);
      }
      points.push_back(point);
    }
    result.paths.push_back(std::move(points));
  }
}

// Every race gets a setup and, at the same index, a slot that says where its outcome belongs. The
// two vectors must grow together, since the loop after the batch pairs them by index alone.
void SweepTypical(const GameContent& content, RacePool& pool, SweepResult& result) {
  const SweepOptions& o = result.options;
  const int opponents = static_cast<int>(result.facts.opponents.size());
  // A quarter of the samples per listed opponent, but at least two: 8 samples give 2, 16 give 4.
  const int fixedSamples = std::max(2, o.samples / 4);
  const StageSet full = FullStages(content.data);
  // Where each race's outcome goes: a car's typical figures (opponent -1: against a template,
  // else in the fixed list with that opponent) or a step of its upgrade path.
  struct Slot {
    // These pointers lead into result.cars and result.paths, so neither may be resized between
    // filling the slots and storing the outcomes.
    TypicalFigures* figures;
    int opponent;
    int mode;
    std::vector<RaceOutcome>* pathStep = nullptr;
  };
  std::vector<RaceSetup> setups;
  std::vector<Slot> slots;
  for (size_t car = 0; car < result.cars.size(); ++car) {
    const CarFacts& facts = result.facts.cars[car];
    for (int mode = 1; mode <= kModes; ++mode) {
      CarModeFigures& figures = result.cars[car][static_cast<size_t>(mode - 1)];
      int set = 0;
      for (auto [stages, typical] :
           {std::pair{kStock, &figures.typicalStock}, std::pair{full, &figures.typicalFull}}) {
        typical->fixedList.resize(static_cast<size_t>(opponents));
        auto add = [&](OpponentChoice choice, int opponent, int sample) {
          RaceSetup setup;
          setup.car = static_cast<int>(car);
          setup.mode = mode;
          setup.progress = ProgressWithStages(content, setup.car, stages);
          setup.opponentChoice = choice;
          setup.opponent = opponent;
          // The set number times 1000 keeps stock and full apart as long as there are at most 1000
          // samples: sample 3 is 3 for stock and 1003 for full. The last value is 0 for template
          // races and the opponent plus one for list races, so opponent 0 does not share seeds
          // with them.
          const uint32_t seed = SeedOf(
              o.seed, static_cast<uint32_t>(car), static_cast<uint32_t>(mode),
              static_cast<uint32_t>(set * 1000 + sample),
              choice == OpponentChoice::ListEntry ? 1u + static_cast<uint32_t>(opponent) : 0u);
          setup.plan = TypicalPlan(result.facts, facts, mode, seed);
          setup.seed = seed;
          setup.frameTime = o.frameTime;
          setups.push_back(std::move(setup));
          slots.push_back({typical, choice == OpponentChoice::ListEntry ? opponent : -1, mode});
        };
        // Opponents take turns: 8 samples against 3 opponents give 0, 1, 2, 0, 1, 2, 0, 1. The
        // test on opponents also keeps the remainder from dividing by zero.
        for (int sample = 0; sample < o.samples && opponents > 0; ++sample) {
          add(OpponentChoice::Template, sample % opponents, sample);
        }
        for (int opponent = 0; opponent < opponents; ++opponent) {
          for (int sample = 0; sample < fixedSamples; ++sample) {
            add(OpponentChoice::ListEntry, opponent, sample);
          }
        }
        ++set;
      }
    }
  }
  // Along each car's path, fewer races per step: the steps are many and close together.
  const int pathSamples = std::max(2, o.samples / 2);
  for (size_t car = 0; car < result.paths.size(); ++car) {
    const CarFacts& facts = result.facts.cars[car];
    for (size_t step = 0; step < result.paths[car].size(); ++step) {
      PathPoint& point = result.paths[car][step];
      for (int mode = 1; mode <= kModes && opponents > 0; ++mode) {
        for (int sample = 0; sample < pathSamples; ++sample) {
          RaceSetup setup;
          setup.car = static_cast<int>(car);
          setup.mode = mode;
          setup.progress = ProgressWithStages(content, setup.car, point.stages);
          setup.opponentChoice = OpponentChoice::Template;
          // Starting at the step number shifts the turn along the path, so that few samples still
          // meet different opponents: with 4 samples and 3 opponents, step 2 races 2, 0, 1, 2.
          setup.opponent = (static_cast<int>(step) + sample) % opponents;
          // The offset of 500 sets these seeds apart from the races above, which pass the bare car
          // index in this place.
          const uint32_t seed =
              SeedOf(o.seed, 500u + static_cast<uint32_t>(car), static_cast<uint32_t>(mode),
                     static_cast<uint32_t>(step), static_cast<uint32_t>(sample));
          setup.plan = TypicalPlan(result.facts, facts, mode, seed);
          setup.seed = seed;
          setup.frameTime = o.frameTime;
          setups.push_back(std::move(setup));
          slots.push_back({nullptr, -1, mode, &point.typical[static_cast<size_t>(mode - 1)]});
        }
      }
    }
  }

  const std::vector<RaceOutcome> outcomes = pool.Run(setups);
  result.opponentTimes.resize(static_cast<size_t>(opponents));
  for (size_t i = 0; i < outcomes.size(); ++i) {
    const Slot& slot = slots[i];
    // Both kinds of template race, at a fixed stage set and along a path, add the opponent's time
    // to one pool per opponent and mode. List races stay out of it, because there the opponent
    // drives with the player's numbers and its time says nothing about its template.
    if (slot.opponent < 0) {
      if (slot.pathStep != nullptr) {
        slot.pathStep->push_back(outcomes[i]);
      } else {
        slot.figures->races.push_back(outcomes[i]);
      }
      const size_t opponent = static_cast<size_t>(setups[i].opponent);
      result.opponentTimes[opponent][static_cast<size_t>(slot.mode - 1)].push_back(
          outcomes[i].opponentTime);
    } else {
      slot.figures->fixedList[static_cast<size_t>(slot.opponent)].push_back(outcomes[i]);
    }
  }
}

// Gives the careers each car's ideal times along its upgrade path, taken from index 0, the manual
// mode. The paths must therefore be complete. The result owns the careers, and the tasks borrow
// them for the run.
void RunCareers(const GameContent& content, RacePool& pool, SweepResult& result) {
  std::vector<std::vector<float>> pathTimes;
  for (const auto& path : result.paths) {
    pathTimes.emplace_back();
    for (const PathPoint& point : path) pathTimes.back().push_back(point.time[0]);
  }
  std::vector<RoundTask*> tasks;
  for (int i = 0; i < result.options.careers; ++i) {
    result.careers.push_back(
        std::make_unique<Career>(content, result.facts, pathTimes,
                                 SeedOf(result.options.seed, 77u, static_cast<uint32_t>(i)),
                                 result.options.careerRaceLimit, result.options.frameTime));
    tasks.push_back(result.careers.back().get());
  }
  RunRounds(pool, tasks);
}

}  // namespace

// Missing times are settled first, so that kNoTime never enters the division: gaining a time
// counts as 1, losing it as -1, and having none on both sides as 0. Otherwise 10 seconds down to
// 9.5 gives 0.05, and a slower time gives a negative gain.
float Gain(float before, float after) {
  if (!(before < kNoTime)) return after < kNoTime ? 1.0f : 0.0f;
  if (!(after < kNoTime)) return -1.0f;
  return before > 0 ? (before - after) / before : 0.0f;
}

float TemplateWinRate(const SweepResult& sweep, const TypicalFigures& figures, int opponent,
                      int mode) {
  return TemplateWinRate(sweep, figures.races, opponent, mode);
}

// Compares every race with every pooled time of the opponent, not only the one it met: 8 races
// against 40 times make 320 pairs, and 80 wins among them give 0.25. An unfinished race loses all
// its pairs but still counts in the total. The mode counts from 1, and without pairs the rate is
// 0.
float TemplateWinRate(const SweepResult& sweep, const std::vector<RaceOutcome>& races, int opponent,
                      int mode) {
  const auto& theirs =
      sweep.opponentTimes.at(static_cast<size_t>(opponent))[static_cast<size_t>(mode - 1)];
  size_t wins = 0;
  size_t pairs = 0;
  for (const RaceOutcome& race : races) {
    for (float time : theirs) {
      ++pairs;
      // The player wins a tie; an opponent that did not finish loses.
      if (race.finished && (time < 0 || race.playerTime <= time)) ++wins;
    }
  }
  return pairs == 0 ? 0.0f : static_cast<float>(wins) / static_cast<float>(pairs);
}

// Uses the result of each race itself, since here the opponent's numbers follow the player's and
// its times cannot be pooled. No races give 0, the same as losing them all.
float FixedListWinRate(const TypicalFigures& figures, int opponent) {
  const auto& races = figures.fixedList.at(static_cast<size_t>(opponent));
  if (races.empty()) return 0.0f;
  const auto wins =
      std::count_if(races.begin(), races.end(), [](const RaceOutcome& r) { return r.won; });
  return static_cast<float>(wins) / static_cast<float>(races.size());
}

SweepResult RunSweep(const GameContent& content, const SweepOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  SweepResult result;
  result.facts = ReadContentFacts(content);
  result.options = options;
  // The phases loop over result.cars and index into it, so it needs its full size before the first
  // one starts; the options they read must be stored by then as well.
  result.cars.resize(result.facts.cars.size());
  // Declared before the pool that uses its path, so it is destroyed after the pool.
  ScratchFolder scratch;
  RacePool pool(content, options.threads, scratch.path());
  result.threads = pool.threads();
  RunIdealSearches(content, pool, result);
  SweepStages(content, pool, result);
  SweepTypical(content, pool, result);
  RunCareers(content, pool, result);
  result.racesRun = pool.racesRun();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace app::balance
