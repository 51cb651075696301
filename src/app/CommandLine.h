#pragma once
// The command line (see docs/automation.md): what to run, where the data and content live.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Backend.h"

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> content;
  std::optional<uint32_t> seed;
  float frameDt = 1.0f / 60.0f;
  bool frameDtGiven = false;  // also a window then advances by frameDt per frame
  std::optional<platform::ScreenRect> safeArea;
  // The window's size in pixels (headless: the screen's), width and height.
  std::optional<std::pair<int, int>> windowSize;
  bool uncapped = false;  // a window's frames unpaced, for measuring
  // Straight into a race (see DirectRaceEntry): gearbox mode and index into the car list.
  std::optional<int> raceMode;
  std::optional<int> raceCar;
  // Where the telemetry of every race of the run goes, as CSV.
  std::optional<std::filesystem::path> telemetry;
};

// A usage error: exit status 2 with the message and the usage text.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
