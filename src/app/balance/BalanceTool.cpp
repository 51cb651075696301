/*
 * Runs the balance tool from argument list to exit status. BalanceMain parses the options, answers
 * help and version itself and hands the rest to RunBalance, which finds and loads the game
 * content. From there control goes either to the report on a recorded run or to the sweep, its
 * warnings and its notes. Results go to out and error messages to err, and failures along the way
 * end in a status rather than an exception.
 */
#include "app/balance/BalanceTool.h"

#include <exception>
#include <fstream>

#include "app/CommandLine.h"
#include "app/ContentPaths.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/TelemetryReport.h"
#include "app/content/GameContent.h"
#include "platform/core/TerminalText.h"
#include "platform/json/JsonError.h"

namespace app::balance {

namespace {

// These values are promised in BalanceUsageText. kUsage is wider than its name: it also covers a
// missing content folder, an output file that cannot be written and an internal error.
constexpr int kNoWarning = 0;
constexpr int kWarnings = 1;
constexpr int kUsage = 2;

// Replaces an existing file; binary mode keeps "\n" line ends the same on each platform. The
// stream is tested after the callback, so a failed open and an error during writing share one
// message.
bool WriteFile(const std::filesystem::path& path, std::ostream& err,
               const std::function<void(std::ostream&)>& write) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) write(file);
  if (!file) {
    err << "dragrace-balance: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

// The --telemetry report; written files as the sweep's.
int ReportRecordedRun(const BalanceOptions& options, const GameContent& content, std::ostream& out,
                      std::ostream& err) {
  const std::filesystem::path& file = *options.telemetry;
  RunReading run;
  try {
    run = ReadRecordedRun(file, content, options.sweep);
  } catch (const TelemetryFileError& e) {
    err << "dragrace-balance: "
        << platform::TerminalSafe(file.string() + (e.line > 0 ? " " : ": ") + e.what()) << "\n";
    return kUsage;
  }
  if (!options.quiet) WriteRunTable(out, run);
  // The &= evaluates its right side even when written is already false, so a CSV that fails does
  // not keep the chart from being written.
  bool written = true;
  if (options.csv) {
    written &= WriteFile(*options.csv, err, [&](std::ostream& s) { WriteRunCsv(s, run); });
  }
  if (options.svg) {
    written &= WriteFile(*options.svg, err, [&](std::ostream& s) { WriteRunSvg(s, run); });
  }
  // This path computes no designer warnings, so it does not return kWarnings.
  return written ? kNoWarning : kUsage;
}

}  // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
  std::filesystem::path folder;
  // A folder given with --content wins; the shipped assets are looked up only without one.
  if (options.content) {
    folder = *options.content;
  } else if (auto shipped = ShippedAssets()) {
    folder = *shipped;
  } else {
    err << "dragrace-balance: the shipped game content was not found; give --content DIR\n";
    return kUsage;
  }
  GameContent content;
  // Only errors in the content's JSON get this message. Other exceptions travel up to BalanceMain,
  // which also returns kUsage.
  try {
    content = LoadGameContent(folder);
  } catch (const platform::JsonError& e) {
    err << "dragrace-balance: invalid content in " << folder.string() << ": " << e.message()
        << "\n";
    return kUsage;
  }

  // Comes after loading because the recorded run is read against the content too, and before
  // RunSweep because it replaces the sweep.
  if (options.telemetry) return ReportRecordedRun(options, content, out, err);

  const SweepResult sweep = RunSweep(content, options.sweep);
  const std::vector<std::string> warnings = DesignerWarnings(content, sweep, options.limits);
  const std::vector<std::string> notes = DriveRuleNotes(sweep);
  if (options.quiet) {
    for (const std::string& w : warnings) out << "warning: " << w << "\n";
    for (const std::string& n : notes) out << "note: " << n << "\n";
  } else {
    WriteTable(out, folder.string(), sweep, warnings, notes);
  }
  bool written = true;
  if (options.csv) {
    written &= WriteFile(*options.csv, err, [&](std::ostream& s) { WriteCsv(s, sweep); });
  }
  if (options.svg) {
    written &= WriteFile(*options.svg, err, [&](std::ostream& s) { WriteSvg(s, sweep); });
  }
  // A failed write outranks warnings: with both, the status is 2, not 1.
  if (!written) return kUsage;
  return warnings.empty() ? kNoWarning : kWarnings;
}

int BalanceMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BalanceOptions options;
  try {
    options = ParseBalanceCommandLine(args);
  } catch (const UsageError& e) {
    err << "dragrace-balance: " << e.what() << "\n" << BalanceUsageText();
    return kUsage;
  }
  // Help wins when both flags are given. Neither needs the game content, so both work without an
  // assets folder.
  if (options.help) {
    out << BalanceUsageText();
    return kNoWarning;
  }
  if (options.version) {
    out << "dragrace-balance " << DRAGRACE_VERSION << "\n";
    return kNoWarning;
  }
  try {
    return RunBalance(options, out, err);
  } catch (const std::exception& e) {
    err << "dragrace-balance: internal error: " << e.what() << "\n";
    return kUsage;
  }
}

}  // namespace app::balance
