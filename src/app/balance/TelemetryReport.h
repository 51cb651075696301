#pragma once
// dragrace-balance --telemetry FILE.csv: a run the game recorded, race by race. Both cars' time
// slips worked out from the samples, every gear change, and for the player's car each up-shift
// against the ideal driver's shift point in the same car, mode and stages, with the time that
// shift alone costs or gains (the ideal race raced again with that one shift at the player's
// point). The table, the CSV and the chart show the ideal driver's run beside the recorded one.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/balance/ContentFacts.h"
#include "app/balance/DrivingPlan.h"
#include "app/balance/IdealSearch.h"
#include "app/balance/RunFigures.h"
#include "app/balance/Sweep.h"
#include "app/balance/TelemetryFile.h"

namespace app::balance {

// The ideal driver of one car, mode and stage set, and its race sampled as the game samples.
struct IdealRun {
  int car = 0;
  int mode = 1;
  StageSet stages = kStock;
  DrivingPlan plan;
  float time = kNoTime;
  RunFigures figures;
  std::vector<game::TelemetrySample> samples;
  float step = 0;
};

struct ShiftReading {
  RunShift shift;
  float needle = 0;  // the needle of the gear left, as the dashboard turns it
  game::ShiftTiming timing = game::ShiftTiming::Early;
  // The ideal race with this up-shift at the player's needle, less the ideal race (kNoTime:
  // no estimate: a down-shift, a later shift out of the same gear, the automatic mode).
  float lost = kNoTime;
};

struct RaceReading {
  int car = 0;           // in the content's car list
  std::string opponent;  // the opponent's name in the content, else its car id
  size_t ideal = 0;      // into RunReading::ideals
  RunFigures player, opponentRun;
  std::vector<ShiftReading> shifts;  // the player's, one per gear change
};

struct RunReading {
  std::string file;
  ContentFacts facts;
  SweepOptions options;
  std::vector<RecordedRace> races;
  std::vector<RaceReading> readings;  // one per race
  std::vector<IdealRun> ideals;
};

// Reads the file and races the ideal drivers it needs. Throws TelemetryFileError for a
// malformed file or a car the content lacks.
RunReading ReadRecordedRun(const std::filesystem::path& file, const GameContent& content,
                           const SweepOptions& options);

void WriteRunTable(std::ostream& out, const RunReading& run);
// The same long form as the sweep's CSV; section "race N".
void WriteRunCsv(std::ostream& out, const RunReading& run);
// A panel per race: speed against time, the recorded cars and the ideal driver.
void WriteRunSvg(std::ostream& out, const RunReading& run);

}  // namespace app::balance
