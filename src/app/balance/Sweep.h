#pragma once
// The balance sweep over one content: every car in every gearbox mode driven by the ideal
// driver at stock and with everything bought; every upgrade stage of every kind on its own and
// on top of all the others; each car's cheapest-first upgrade path, raced by the ideal and the
// typical driver; the typical driver against every opponent (random templates with their own
// numbers, and the fixed list racing with the player's numbers); and careers from a fresh
// start.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/balance/Career.h"
#include "app/balance/ContentFacts.h"
#include "app/balance/IdealSearch.h"
#include "app/balance/RaceTrial.h"

namespace app::balance {

inline constexpr int kModes = 3;  // manual, robotic, automatic: mode = index + 1

struct SweepOptions {
  unsigned threads = 0;  // 0: one per core
  int samples = 8;       // typical races per car, mode and stage set
  int careers = 4;
  int careerRaceLimit = 200;
  uint32_t seed = 1;
  float frameTime = 1.0f / 60.0f;
};

// The ideal driver of one car and mode at one stage set.
struct IdealFigures {
  float time = kNoTime;
  DrivingPlan plan;
  std::vector<GearCheck> gears;  // per gear left
  int32_t perfectShifts = 0;
  bool perfectStart = false;
};

// The typical driver's races of one car and mode at one stage set.
struct TypicalFigures {
  std::vector<RaceOutcome> races;  // against the random templates, opponents in turn
  std::vector<std::vector<RaceOutcome>> fixedList;  // per opponent, with the player's numbers
};

struct CarModeFigures {
  IdealFigures stock, full;
  TypicalFigures typicalStock, typicalFull;
};

// One stage of one kind of one car: ideal race times per mode without and with it, on an
// otherwise stock car ("alone") and with every other kind fully bought ("with the rest").
struct StageFigures {
  int car = 0;
  int kind = 0;
  int stage = 0;
  int32_t price = 0;
  int32_t level = 1;
  std::array<float, kModes> aloneBefore{}, aloneAfter{}, restBefore{}, restAfter{};
};

// A step of a car's cheapest-first upgrade path: money spent so far (the car included) and the
// ideal race time per mode.
struct PathPoint {
  // Out of line (SweepRecords.cpp), as the sweep's result.
  PathPoint();
  ~PathPoint();
  PathPoint(const PathPoint&);
  PathPoint(PathPoint&&) noexcept;
  PathPoint& operator=(const PathPoint&);
  PathPoint& operator=(PathPoint&&) noexcept;

  int32_t spent = 0;
  int kind = -1;  // the stage bought at this step; -1 for the stock car
  int stage = 0;
  StageSet stages = kStock;
  std::array<float, kModes> time{};
  // The typical driver's races at this step, against the random templates in turn.
  std::array<std::vector<RaceOutcome>, kModes> typical;
};

struct SweepResult {
  // Made and destroyed out of line (SweepRecords.cpp): it holds every figure of a sweep, and
  // every report reads it.
  SweepResult();
  ~SweepResult();
  SweepResult(SweepResult&&) noexcept;
  SweepResult& operator=(SweepResult&&) noexcept;

  ContentFacts facts;
  SweepOptions options;
  std::vector<std::array<CarModeFigures, kModes>> cars;
  std::vector<StageFigures> stages;
  std::vector<std::vector<PathPoint>> paths;  // per car
  // Per opponent and mode: its race times in the typical races against its template.
  std::vector<std::array<std::vector<float>, kModes>> opponentTimes;
  std::vector<std::unique_ptr<Career>> careers;
  size_t racesRun = 0;
  double seconds = 0;
  unsigned threads = 0;
};

SweepResult RunSweep(const GameContent& content, const SweepOptions& options);

// The share of the typical races of `figures` that beat the opponent: against its template
// times (pooled), or in the fixed-list races with it.
float TemplateWinRate(const SweepResult& sweep, const TypicalFigures& figures, int opponent,
                      int mode);
float TemplateWinRate(const SweepResult& sweep, const std::vector<RaceOutcome>& races, int opponent,
                      int mode);
float FixedListWinRate(const TypicalFigures& figures, int opponent);
// Relative gain of a change from `before` to `after` (0.05: 5 % faster).
float Gain(float before, float after);

}  // namespace app::balance
