#pragma once
// The command line of dragrace-balance (README, docs/balance.md).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/DesignerWarnings.h"
#include "app/balance/Sweep.h"

namespace app::balance {

struct BalanceOptions {
  bool help = false;
  bool version = false;
  bool quiet = false;  // only the warnings
  std::optional<std::filesystem::path> content;
  std::optional<std::filesystem::path> csv;
  std::optional<std::filesystem::path> svg;
  // A run the game recorded with --telemetry: read it instead of sweeping the content.
  std::optional<std::filesystem::path> telemetry;
  SweepOptions sweep;
  WarningLimits limits;
};

// Throws app::UsageError.
BalanceOptions ParseBalanceCommandLine(const std::vector<std::string>& args);
const char* BalanceUsageText();

}  // namespace app::balance
