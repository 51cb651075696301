#pragma once
// The --telemetry file: every race of the run as comma-separated rows, one per physics step
// from the green light until both cars have finished (docs/automation.md has the columns).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "race/TelemetrySink.h"

namespace app {

class TelemetryCsvFile final : public game::TelemetrySink {
 public:
  static constexpr const char* kHeader =
      "race,step,time,"
      "player_speed,player_rpm,player_gear,player_nitro,player_nitro_on,player_distance,"
      "opponent_speed,opponent_rpm,opponent_gear,opponent_nitro,opponent_nitro_on,"
      "opponent_distance,mode,race_distance,player_car,player_stages,opponent_car";

  // The file is created (emptied) with its header line now; nothing, with the reason in
  // error, when that fails.
  static std::unique_ptr<TelemetryCsvFile> Create(const std::filesystem::path& path,
                                                  std::string& error);

  void WriteRace(const game::RaceTelemetry& race) override;

 private:
  explicit TelemetryCsvFile(std::ofstream out) : out_(std::move(out)) {}

  std::ofstream out_;
  int32_t races_ = 0;
  std::string row_;
};

}  // namespace app
