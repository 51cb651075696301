/*
 * Turns the argument list into an Options value, or throws UsageError at the first argument it
 * cannot accept. ParseCommandLine walks the list with one index; NeedValue moves that index on for
 * options that take a value, and the small parsers turn number texts into values, accepting a text
 * only when all of it is used up. Just the form of a value is checked: whether a file, folder or
 * car exists is left to the code that uses the options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {

namespace {

// Moves i onto the value, so the caller's loop steps past it and does not read it as an option.
// The next argument is taken whatever it looks like: "--script --headless" names a script called
// "--headless". The result refers into args and lives as long as that list.
const std::string& NeedValue(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[++i];
}

float ParseFloat(const std::string& option, const std::string& text) {
  float v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Three checks, each for its own case: ec catches text with no number or one out of a float's
  // range, ptr catches leftovers such as the "s" of "1.5s", and isfinite catches "inf" and "nan",
  // which from_chars accepts.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
    throw UsageError(option + ": \"" + text + "\" is not a number");
  return v;
}

// Being unsigned, the parse refuses a minus sign, and 4294967296 is reported as out of range
// instead of wrapping to 0.
uint32_t ParseSeed(const std::string& text) {
  uint32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw UsageError("--seed: \"" + text + "\" is not a whole number from 0 to 4294967295");
  return v;
}

platform::ScreenRect ParseSafeArea(const std::string& text) {
  float parts[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t comma = text.find(',', start);
    bool last = i == 3;
    // The first three parts must be followed by a comma and the fourth must not. "1,2,3" fails at
    // the third part, where no comma is left, and "1,2,3,4,5" at the fourth, where one is.
    if (last != (comma == std::string::npos))
      throw UsageError("--safe-area: expected X,Y,W,H, got \"" + text + "\"");
    std::string part = text.substr(start, last ? std::string::npos : comma - start);
    parts[i] = ParseFloat("--safe-area", part);
    // After the fourth part comma is npos and this sum wraps to 0, which does no harm because the
    // loop ends there.
    start = comma + 1;
  }
  // X and Y may be negative; only the size is restricted. A width or height of 0 passes.
  if (parts[2] < 0 || parts[3] < 0)
    throw UsageError("--safe-area: width and height must not be negative");
  return {parts[0], parts[1], parts[2], parts[3]};
}

// "WxH", both whole numbers from 1 to 16384.
std::pair<int, int> ParseWindowSize(const std::string& text) {
  constexpr int kLargest = 16384;
  const size_t x = text.find('x');
  // Both must start at 0. The checks below look at where from_chars stopped, not at its error
  // code, and a number too large for an int leaves its variable unchanged: "99999999999x720" keeps
  // w at 0 and fails the test for w < 1.
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // For "1280x720" x is 4: the width must end exactly at the "x" and the height at the end of the
  // text. The test for npos comes first, since the pointers built from x are valid only when an
  // "x" was found.
  const bool ok = x != std::string::npos && std::from_chars(begin, begin + x, w).ptr == begin + x &&
                  std::from_chars(begin + x + 1, end, h).ptr == end && x > 0 && x + 1 < text.size();
  if (!ok || w < 1 || h < 1 || w > kLargest || h > kLargest)
    throw UsageError("--window-size: expected WIDTHxHEIGHT in pixels such as 1280x720, got \"" +
                     text + "\"");
  return {w, h};
}

}  // namespace

// Options may come in any order, and one given twice keeps its last value.
Options ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    // a stays bound to the option's name after NeedValue has moved i, so messages built from it
    // name the option and not its value.
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script") {
      o.script = NeedValue(args, i);
      if (o.script->empty()) throw UsageError("--script needs a file name or -");
    } else if (a == "--data-dir") {
      const std::string& v = NeedValue(args, i);
      if (v.empty()) throw UsageError("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--content") {
      const std::string& v = NeedValue(args, i);
      if (v.empty()) throw UsageError("--content needs a folder");
      o.content = v;
    } else if (a == "--seed") {
      o.seed = ParseSeed(NeedValue(args, i));
    } else if (a == "--frame-dt") {
      o.frameDt = ParseFloat(a, NeedValue(args, i));
      // Zero is refused too, as time would then stand still from frame to frame.
      if (!(o.frameDt > 0)) throw UsageError("--frame-dt: the frame time must be above 0");
      // Records that the option was given, which the value alone cannot show: "--frame-dt" with
      // the default's value still makes a window advance by it.
      o.frameDtGiven = true;
    } else if (a == "--safe-area") {
      o.safeArea = ParseSafeArea(NeedValue(args, i));
    } else if (a == "--window-size") {
      o.windowSize = ParseWindowSize(NeedValue(args, i));
    } else if (a == "--uncapped") {
      o.uncapped = true;
    } else if (a == "--race") {
      const std::string& v = NeedValue(args, i);
      if (v != "1" && v != "2" && v != "3")
        throw UsageError("--race: the gearbox mode is 1, 2 or 3, got \"" + v + "\"");
      // v is a single digit by now, so "2" gives 50 - 48 = 2.
      o.raceMode = v[0] - '0';
    } else if (a == "--car") {
      const std::string& v = NeedValue(args, i);
      int index = -1;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
      // The parse is signed and would take "-1", hence the test for negatives. The upper end is
      // not checked, because the car list is not known here.
      if (ec != std::errc() || end != v.data() + v.size() || index < 0)
        throw UsageError("--car: expected the index of a car in the car list, got \"" + v + "\"");
      o.raceCar = index;
    } else if (a == "--telemetry") {
      const std::string& v = NeedValue(args, i);
      if (v.empty()) throw UsageError("--telemetry needs a file name");
      o.telemetry = v;
    } else {
      throw UsageError("unknown option \"" + a + "\"");
    }
  }
  // Tested after the loop so that "--car 2 --race 1" is as good as the other order.
  if (o.raceCar && !o.raceMode) throw UsageError("--car needs --race");
  return o;
}

// One string literal joined from its pieces, so the pointer stays valid for the whole run.
// Defaults and exit statuses are written out by hand and must be changed together with Options and
// the code in App.cpp.
const char* UsageText() {
  return "usage: dragrace [options]\n"
         "  --headless            no window, no audio device; frames advance by a fixed frame "
         "time\n"
         "  --script FILE         run the automation commands of FILE (\"-\": standard input), "
         "then exit\n"
         "  --data-dir DIR        the persistent data folder (game data, stored settings, log);\n"
         "                        default: $XDG_DATA_HOME/dragrace, else "
         "~/.local/share/dragrace\n"
         "  --content DIR         the game content folder; default: the shipped assets\n"
         "  --seed N              seed of the game's random generator (headless default: 1)\n"
         "  --frame-dt SECONDS    the time of a frame: headless default 1/60; in a window every\n"
         "                        frame then advances by it instead of by the clock\n"
         "  --safe-area X,Y,W,H   the screen's safe area in pixels (default: the whole screen)\n"
         "  --window-size WxH     the window's size in pixels (headless: the screen's); default\n"
         "                        1280x720\n"
         "  --uncapped            in a window: frames as fast as they are made (no vertical "
         "sync),\n"
         "                        for measuring frame times\n"
         "  --race MODE           after the splash, start a race of gearbox mode MODE (1, 2, 3)\n"
         "  --car INDEX           with the car of the content's car list at INDEX (default 0)\n"
         "  --telemetry FILE.csv  write speed, revs, gear and nitro of both cars at every physics\n"
         "                        step of every race of the run to FILE.csv\n"
         "  --help, --version\n"
         "exit status: 0 all went well; 1 an expectation failed or a command could not be "
         "carried out;\n"
         "             2 a usage error or invalid content\n";
}

}  // namespace app
