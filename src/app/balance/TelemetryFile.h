#pragma once
// Reads the game's --telemetry file (docs/automation.md): a header line, then one row per
// physics step of every race of a run, with what was raced (mode, race distance, cars, the
// player car's stages) in every row. A malformed file is refused naming the line and the fault.
#include <array>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/balance/RaceTrial.h"
#include "race/RaceTelemetry.h"

namespace app::balance {

// "line N: why" (the line counted from 1), or just why for a file that cannot be read.
class TelemetryFileError : public std::runtime_error {
 public:
  TelemetryFileError(int line, const std::string& why)
      : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + why : why),
        line(line) {}
  int line;
};

struct RecordedRace {
  int number = 0;  // the race column
  int line = 0;    // the file line of its first row
  int mode = 1;
  float raceDistance = 0;
  float step = 0;  // seconds per physics step: the time of the first row
  std::string playerCar;
  std::string opponentCar;
  StageSet stages = kStock;  // the player car's installed stages
  // Per car (RaceTelemetry::kPlayer, kOpponent), one sample per row.
  std::array<std::vector<game::TelemetrySample>, 2> samples;
  std::vector<float> times;  // the time column
};

// Throws TelemetryFileError.
std::vector<RecordedRace> ReadTelemetry(std::istream& in);
std::vector<RecordedRace> ReadTelemetryFile(const std::filesystem::path& path);

}  // namespace app::balance
