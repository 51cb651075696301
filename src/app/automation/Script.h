#pragma once
// Automation scripts: one command per line (docs/automation.md). A script is parsed whole
// before it runs, so a bad line stops it before the first frame.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
std::string_view CompareOpText(CompareOp op);

enum class CommandKind {
  Wait,
  Frames,
  Until,
  Click,
  Press,
  Release,
  Key,
  Print,
  Expect,
  AppPause,
  AppResume,
  Screenshot,
  Quit
};

struct Command {
  CommandKind kind{};
  int line = 0;
  std::string path;    // Until, Click, Press, Release, Print, Expect; key name for Key; file
  CompareOp op{};      // Until, Expect
  std::string value;   // Until, Expect
  double seconds = 0;  // Wait; Until's time-out
  long long frames = 0;
  bool down = false;  // Key
};

// A line that is not a command: "line N: why".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& why)
      : std::runtime_error("line " + std::to_string(line) + ": " + why), line(line) {}
  int line;
};

// Splits a line into words; a value with spaces is written in double quotes (inside them a
// backslash before a quote or a backslash stands for that character). Throws ScriptError.
std::vector<std::string> SplitWords(std::string_view text, int line);

// The longest wait or time-out, and the most frames, one line may ask for: one day of game
// time, so that no script runs without end.
inline constexpr double kMaxScriptSeconds = 86400;
inline constexpr long long kMaxScriptFrames = 86400LL * 60;

// Throws ScriptError for the first bad line (an unknown command or path root, a bad number,
// a time or frame count above the limits).
std::vector<Command> ParseScript(std::string_view text);

}  // namespace app
