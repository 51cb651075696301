/*
 * Reads the argument list left to right into a BalanceOptions that starts from its defaults, so an
 * option given twice keeps its last value. Options with a value fetch it through NeedValue, which
 * moves the shared index, and numbers then go through ParseNumber, directly or by way of Whole.
 * Bad input throws UsageError, so a caller gets either a complete result or none. The defaults
 * quoted in the usage text are plain text and must be kept in step with the option structs by
 * hand.
 */
#include "app/balance/BalanceCommandLine.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "app/CommandLine.h"

namespace app::balance {

namespace {

// Leaves i on the value, so the loop's own ++i then steps past it. The value is not inspected:
// "--csv --quiet" names a file "--quiet" and does not set quiet.
const std::string& NeedValue(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
  return args[++i];
}

// from_chars stops at the first character it cannot use, so the end pointer is checked too: "12x"
// reads 12 but is refused. Writing the range test as !(v >= least) also refuses NaN.
template <class T>
T ParseNumber(const std::string& option, const std::string& text, T least, const char* what) {
  T v{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(v >= least)) {
    throw UsageError(option + ": \"" + text + "\" is not " + what);
  }
  // "inf" parses and passes the lower bound, so floats need this extra test.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) throw UsageError(option + ": \"" + text + "\" is not " + what);
  }
  return v;
}

int Whole(const std::string& option, const std::string& text, int least) {
  return ParseNumber<int>(option, text, least,
                          least == 0 ? "a whole number from 0" : "a whole number from 1");
}

}  // namespace

BalanceOptions ParseBalanceCommandLine(const std::vector<std::string>& args) {
  BalanceOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad option after --help still throws.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--content") {
      o.content = NeedValue(args, i);
    } else if (a == "--csv") {
      o.csv = NeedValue(args, i);
    } else if (a == "--svg") {
      o.svg = NeedValue(args, i);
    } else if (a == "--telemetry") {
      o.telemetry = NeedValue(args, i);
    } else if (a == "--threads") {
      o.sweep.threads = static_cast<unsigned>(Whole(a, NeedValue(args, i), 0));
    } else if (a == "--samples") {
      o.sweep.samples = Whole(a, NeedValue(args, i), 1);
    } else if (a == "--careers") {
      o.sweep.careers = Whole(a, NeedValue(args, i), 0);
    } else if (a == "--career-races") {
      o.sweep.careerRaceLimit = Whole(a, NeedValue(args, i), 1);
    } else if (a == "--seed") {
      o.sweep.seed =
          ParseNumber<uint32_t>(a, NeedValue(args, i), 0u, "a whole number from 0 to 4294967295");
    } else if (a == "--frame-dt") {
      const float dt = ParseNumber<float>(a, NeedValue(args, i), 0.0f, "a number above 0");
      // The bound in ParseNumber is inclusive and lets 0 through; this makes it strict.
      if (!(dt > 0)) throw UsageError("--frame-dt must be above 0");
      o.sweep.frameTime = dt;
    } else if (a == "--races-to-own") {
      const std::string& text = NeedValue(args, i);
      // "30,60" splits at index 2 into "30" and "60". A second comma stays in the MAX part and
      // makes Whole throw. Equal bounds are accepted.
      const size_t comma = text.find(',');
      if (comma == std::string::npos) throw UsageError("--races-to-own: expected MIN,MAX");
      o.limits.minRacesToOwn = Whole(a, text.substr(0, comma), 0);
      o.limits.maxRacesToOwn = Whole(a, text.substr(comma + 1), 0);
      if (o.limits.maxRacesToOwn < o.limits.minRacesToOwn)
        throw UsageError("--races-to-own: MAX is below MIN");
    } else {
      throw UsageError("unknown option " + a);
    }
  }
  return o;
}

const char* BalanceUsageText() {
  return "usage: dragrace-balance [options]\n"
         "  --content DIR         the game content folder; default: the shipped assets\n"
         "  --threads N           races run side by side (default 0: one per core)\n"
         "  --samples N           typical-driver races per car, mode and stage set (default 8)\n"
         "  --careers N           careers raced from a fresh start (default 4)\n"
         "  --career-races N      the longest career (default 200 races)\n"
         "  --races-to-own MIN,MAX  the target length of a career (default 30,60)\n"
         "  --seed N              seed of the sweep (default 1)\n"
         "  --frame-dt SECONDS    frame time of the races (default 1/60)\n"
         "  --csv FILE            write every figure as CSV\n"
         "  --svg FILE            write the chart of race time against money spent\n"
         "  --telemetry FILE.csv  read a run the game recorded (its --telemetry file) and set\n"
         "                        each race beside the ideal driver's instead of the sweep\n"
         "  --quiet               print only the warnings\n"
         "  --help, --version\n"
         "Exit status: 0 no warning, 1 warnings, 2 a usage error or invalid content.\n";
}

}  // namespace app::balance
