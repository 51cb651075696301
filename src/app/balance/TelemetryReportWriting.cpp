// A recorded run's reading written out: the table for the terminal, the CSV and the chart.
#include <algorithm>
#include <cmath>
#include <span>

#include "app/balance/DesignerWarnings.h"
#include "app/balance/ReportWriting.h"
#include "app/balance/TelemetryReport.h"
#include "race/RaceTelemetry.h"
#include "race/TimeSlip.h"

namespace app::balance {

namespace {

using Car = game::RaceTelemetry::Car;
constexpr Car kPlayer = game::RaceTelemetry::kPlayer;
constexpr Car kOpponent = game::RaceTelemetry::kOpponent;

// ---- the table ----

std::string Seconds(float t) {
  // Both markers for a missing time print as "--": kNotReached from a time slip and kNoTime from a
  // search. The negated comparison catches NaN as well.
  return t == game::TimeSlip::kNotReached || !(t < kNoTime) ? "--" : Format("%.3f", t);
}
// Has the same signature as Seconds, so that RaceTable can choose between the two for each mark.
std::string Speed(float v) { return v == game::TimeSlip::kNotReached ? "--" : Format("%.2f", v); }

// Turns stored stages back into counts from 1 and leaves out the kinds with nothing bought: 0, -1,
// 1, -1, -1 names the first kind with 1 and the third with 2.
std::string StagesText(const StageSet& stages) {
  std::string text;
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    const int32_t stage = stages[static_cast<size_t>(kind)];
    if (stage < 0) continue;
    text += (text.empty() ? "" : ", ") + KindName(kind) + " " + std::to_string(stage + 1);
  }
  return text.empty() ? "stock" : text;
}

// One line of the time slip. The member pointer lets a single loop read the same field from the
// player's, the ideal driver's and the opponent's slip; the flag picks Speed over Seconds.
struct Mark {
  const char* name;
  float game::TimeSlip::*field;
  bool speed;
};
// The order here is the order of rows in both the table and the CSV, and the names become part of
// the CSV's figure names, so renaming one changes that output too.
constexpr Mark kMarks[] = {
    {"reaction", &game::TimeSlip::reactionTime, false},
    {"60 ft", &game::TimeSlip::sixtyFootTime, false},
    {"quarter", &game::TimeSlip::quarterTime, false},
    {"half", &game::TimeSlip::halfTime, false},
    {"three quarters", &game::TimeSlip::threeQuarterTime, false},
    {"finish", &game::TimeSlip::finishTime, false},
    {"trap speed", &game::TimeSlip::trapSpeed, true},
};

// Finds the ideal driver's first shift up by one gear out of the given gear, or nullptr if there
// is none. The result points into the ideal's own shift list.
const RunShift* IdealShiftOutOf(const IdealRun& ideal, int32_t gear) {
  for (const RunShift& s : ideal.figures.shifts) {
    if (s.from == gear && s.to == gear + 1) return &s;
  }
  return nullptr;
}

// Looks the name up in the enum's own table, and gives an empty text for a value that is not
// listed.
std::string TimingName(game::ShiftTiming timing) {
  for (const platform::EnumName& n : game::EnumNames(timing)) {
    if (n.value == static_cast<int32_t>(timing)) return std::string(n.name);
  }
  return "";
}

std::string LostText(float lost) {
  if (!(lost < kNoTime)) return "--";
  // Less than half of the last printed digit would read as 0.000 s, so it is reported as no
  // change. Beyond that the sign picks the word: 0.012 gives "0.012 s lost" and -0.020 gives
  // "0.020 s gained".
  if (std::fabs(lost) < 0.0005f) return "no change";
  return Format("%.3f s %s", std::fabs(lost), lost > 0 ? "lost" : "gained");
}

// Prints one race: the time slips side by side, the nitro, the gear changes and the gap at the
// finish. Races and readings run in parallel, so the same r serves both.
void RaceTable(std::ostream& out, const RunReading& run, size_t r) {
  const RecordedRace& race = run.races[r];
  const RaceReading& reading = run.readings[r];
  const IdealRun& ideal = run.ideals[reading.ideal];
  const CarFacts& car = run.facts.cars[static_cast<size_t>(reading.car)];
  out << Format("Race %d: %s, %s mode, %s, against %s, over %.1f units (file line %d)\n",
                race.number, car.name.c_str(), ModeName(race.mode).c_str(),
                StagesText(race.stages).c_str(), reading.opponent.c_str(), race.raceDistance,
                race.line);
  out << Format("%-16s %10s %10s %10s\n", "", "player", "(ideal)", "opponent");
  for (const Mark& m : kMarks) {
    auto text = m.speed ? Speed : Seconds;
    // The c_str() pointers lead into temporary strings that live until the end of this statement,
    // so the texts have to be made inside the call.
    out << Format("%-16s %10s %10s %10s\n", m.name, text(reading.player.slip.*m.field).c_str(),
                  ("(" + text(ideal.figures.slip.*m.field) + ")").c_str(),
                  text(reading.opponentRun.slip.*m.field).c_str());
  }
  // Both nitro rows go by the time, so a car that did not use nitro shows "--" for the gear as
  // well.
  auto nitro = [](const RunFigures& f, bool gear) {
    if (f.nitroTime == game::TimeSlip::kNotReached) return std::string("--");
    return gear ? std::to_string(f.nitroGear) : Format("%.3f", f.nitroTime);
  };
  for (bool gear : {false, true}) {
    out << Format("%-16s %10s %10s %10s\n", gear ? "nitro in gear" : "nitro from",
                  nitro(reading.player, gear).c_str(),
                  ("(" + nitro(ideal.figures, gear) + ")").c_str(),
                  nitro(reading.opponentRun, gear).c_str());
  }

  out << Format("%-16s %7s %7s %6s %7s  %-8s| %-6s %7s %7s %6s | %s\n", "player's shifts", "time",
                "speed", "revs", "needle", "timing", "ideal", "time", "speed", "revs",
                "this shift alone in the ideal race");
  for (const ShiftReading& s : reading.shifts) {
    const RunShift* best = IdealShiftOutOf(ideal, s.shift.from);
    // A down-shift still prints its time, speed, revs and needle, but shows "down" for the timing
    // and no ideal shift or loss.
    const bool up = s.shift.to > s.shift.from;
    // The three figures take 7 + 1 + 7 + 1 + 6 = 22 characters, so the "--" is padded to 22 to
    // keep the last column in place.
    const std::string idealText =
        up && best != nullptr ? Format("%7.3f %7.2f %6.0f", best->time, best->speed, best->rpm)
                              : Format("%22s", "--");
    const std::string timing = up ? TimingName(s.timing) : "down";
    out << Format("  gear %-10s %7.3f %7.2f %6.0f %7.1f  %-8s| %-6s %s | %s\n",
                  Format("%d > %d", s.shift.from, s.shift.to).c_str(), s.shift.time, s.shift.speed,
                  s.shift.rpm, s.needle, timing.c_str(), "", idealText.c_str(),
                  up ? LostText(s.lost).c_str() : "--");
  }
  out << Format("%-16s %7s %7s %6s\n", "opponent's shifts", "time", "speed", "revs");
  for (const RunShift& s : reading.opponentRun.shifts) {
    out << Format("  gear %-10s %7.3f %7.2f %6.0f\n", Format("%d > %d", s.from, s.to).c_str(),
                  s.time, s.speed, s.rpm);
  }
  const float finish = reading.player.slip.finishTime;
  // Needs a finish on both sides. A plus means the player was slower: 13.1 s against 12.9 s prints
  // +0.200 s.
  if (finish != game::TimeSlip::kNotReached && ideal.time < kNoTime) {
    out << Format("the player's finish against the ideal driver's: %+.3f s\n",
                  finish - ideal.figures.slip.finishTime);
  }
  out << "\n";
}

// ---- the chart ----

struct Line {
  // The samples and the shifts are only viewed, not copied, so the RunReading they come from must
  // outlive the Line.
  std::span<const game::TelemetrySample> samples;
  float step;
  const std::vector<RunShift>* shifts;
  const char* color;
  const char* dash;
  std::string label;
};

// A car's samples up to the step in which it finished.
std::span<const game::TelemetrySample> ToFinish(std::span<const game::TelemetrySample> samples,
                                                const RunFigures& figures, float step) {
  // A car that did not finish keeps all its samples, and so does a run without a step, which could
  // not be divided by.
  if (figures.slip.finishTime == game::TimeSlip::kNotReached || !(step > 0)) return samples;
  // Rounding absorbs the small error of the float division: 12.5 s at 0.02 s a step gives 625
  // samples. The min below keeps the count within what was recorded.
  const auto steps = static_cast<size_t>(std::lround(figures.slip.finishTime / step));
  return samples.first(std::min(steps, samples.size()));
}

// Draws one panel with its title, axes, curves and legend, all placed from its upper edge. The
// lines share one frame, so the axes must be fitted to all of them before the first is drawn.
void RacePanel(std::ostream& out, double top, const std::vector<Line>& lines,
               const std::string& title) {
  constexpr double kLeft = 70, kPlotW = 760, kPlotH = 260;
  // Starting from 1 keeps the axes from having no length when there are no samples or no car
  // moves.
  double maxTime = 1, maxSpeed = 1;
  for (const Line& line : lines) {
    // Sample i belongs to the end of step i + 1, so the last of n samples stands at n steps.
    maxTime = std::max(maxTime, static_cast<double>(line.step) * line.samples.size());
    for (const auto& s : line.samples) maxSpeed = std::max(maxSpeed, static_cast<double>(s.speed));
  }
  // Leaves 5 percent of room above the fastest point, so a top speed of 200 gives an axis up to
  // 210.
  maxSpeed *= 1.05;
  const double y0 = top + 30;
  const ChartFrame frame{kLeft, y0, kPlotW, kPlotH, 0, maxTime, 0, maxSpeed};
  auto X = [&](double t) { return frame.X(t); };
  auto Y = [&](double v) { return frame.Y(v); };
  out << Format("<text x=\"%.1f\" y=\"%.1f\" font-size=\"13\" font-weight=\"bold\">", kLeft,
                top + 20)
      << Escape(title) << "</text>\n";
  frame.Draw(out, -1, 0, "seconds after the green light", "speed");
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // The curve starts at time 0 and speed 0, a point the samples lack because the first one is
    // taken after a full step.
    std::string points = Format("%.1f,%.1f ", X(0), Y(0));
    for (size_t i = 0; i < line.samples.size(); ++i) {
      points +=
          Format("%.1f,%.1f ", X(line.step * static_cast<double>(i + 1)), Y(line.samples[i].speed));
    }
    // A race has hundreds of points: too long for one formatted piece.
    out << "<polyline points=\"" << points
        << Format("\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.5\" stroke-dasharray=\"%s\"/>\n",
                  line.color, line.dash);
    for (const RunShift& s : *line.shifts) {
      out << Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"%s\"/>\n", X(s.time),
                    Y(s.speed), line.color);
    }
    // The legend entries are 250 apart, so three lines stand at 70, 320 and 570 within the width
    // of 860.
    const double x = kLeft + 250.0 * static_cast<double>(l);
    // This comes to 30 + 260 + 48 = 338 below the panel's top, inside the 370 that WriteRunSvg
    // gives each panel. A taller plot needs a larger kPanelH there.
    const double y = y0 + kPlotH + 48;
    out << Format(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"2\" "
        "stroke-dasharray=\"%s\"/><text x=\"%.1f\" y=\"%.1f\">",
        x, y, x + 30, y, line.color, line.dash, x + 36, y + 4);
    out << Escape(line.label) << "</text>\n";
  }
}

}  // namespace

void WriteRunTable(std::ostream& out, const RunReading& run) {
  out << Format("Telemetry of %s: %zu race%s\n", run.file.c_str(), run.races.size(),
                run.races.size() == 1 ? "" : "s");
  // The rate is worked out from the frame time, so 0.02 s prints as 50 frames a second.
  out << Format(
      "(ideal): the tool's ideal driver in the same car, mode and stages (seed %u, %.0f frames "
      "a second); times in seconds after the green light\n\n",
      run.options.seed, 1.0 / run.options.frameTime);
  for (size_t r = 0; r < run.races.size(); ++r) RaceTable(out, run, r);
}

void WriteRunCsv(std::ostream& out, const RunReading& run) {
  CsvRows csv(out);
  for (size_t r = 0; r < run.races.size(); ++r) {
    const RecordedRace& race = run.races[r];
    const RaceReading& reading = run.readings[r];
    const IdealRun& ideal = run.ideals[reading.ideal];
    const std::string section = "race " + std::to_string(race.number);
    const std::string& car = run.facts.cars[static_cast<size_t>(reading.car)].name;
    // Callers count gears from 1 and pass 0 for a figure of the whole race. The CSV's gear counts
    // from 0, so gear 1 goes out as 0 and a whole-race figure as -1.
    auto row = [&](int gear, const std::string& figure, double value) {
      csv.Row(section, car, reading.opponent, race.mode, -1, gear - 1, figure, value);
    };
    // Turns the marker for a mark not reached into NaN, so that it does not go out as if it were a
    // measured figure.
    auto value = [](float v) {
      return v == game::TimeSlip::kNotReached ? NAN : static_cast<double>(v);
    };
    // The three pairs must have one and the same type for the list to compile: a text and a
    // pointer to constant figures.
    for (const auto& [who, figures] :
         {std::pair{"player", &reading.player}, std::pair{"ideal", &ideal.figures},
          std::pair{"opponent", &reading.opponentRun}}) {
      const std::string prefix = std::string(who) + " ";
      for (const Mark& m : kMarks) row(0, prefix + m.name, value(figures->slip.*m.field));
      row(0, prefix + "nitro time", value(figures->nitroTime));
      // Gears count from 1, so a nitro gear of 0 or less means there is none and goes out as NaN.
      row(0, prefix + "nitro gear", figures->nitroGear > 0 ? figures->nitroGear : NAN);
      for (const RunShift& s : figures->shifts) {
        // Written for down-shifts too. The row's gear is the one left and the value is the gear
        // entered, counted from 1, unlike the row's gear.
        row(s.from, prefix + "shift to gear", s.to);
        row(s.from, prefix + "shift time", s.time);
        row(s.from, prefix + "shift speed", s.speed);
        row(s.from, prefix + "shift revs", s.rpm);
      }
    }
    for (const ShiftReading& s : reading.shifts) {
      // Needle, timing and loss describe an up-shift, so the other changes get no rows here.
      if (s.shift.to <= s.shift.from) continue;
      row(s.shift.from, "player shift needle", s.needle);
      // Early and late both give 0; the needle row above tells them apart.
      row(s.shift.from, "player shift perfect", s.timing == game::ShiftTiming::Perfect ? 1 : 0);
      row(s.shift.from, "player shift time lost", s.lost);
    }
  }
}

void WriteRunSvg(std::ostream& out, const RunReading& run) {
  constexpr double kPanelH = 370, kWidth = 860;
  // A run without races still gets room for one panel. Two races make 30 + 2 * 370 = 770.
  const double height = 30 + kPanelH * static_cast<double>(std::max<size_t>(run.races.size(), 1));
  out << Format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"11\">\n",
      kWidth, height, kWidth, height);
  out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out << Format(
      "<text x=\"10\" y=\"18\" font-size=\"15\" font-weight=\"bold\">Speed against "
      "time: %s beside the ideal driver</text>\n",
      Escape(run.file).c_str());
  for (size_t r = 0; r < run.races.size(); ++r) {
    const RecordedRace& race = run.races[r];
    const RaceReading& reading = run.readings[r];
    const IdealRun& ideal = run.ideals[reading.ideal];
    const std::string& car = run.facts.cars[static_cast<size_t>(reading.car)].name;
    // The order sets each line's place in the legend and the drawing order, with the opponent on
    // top. Each line uses its own step, since the ideal race may be sampled at another step than
    // the recorded one.
    const std::vector<Line> lines = {
        {ToFinish(race.samples[kPlayer], reading.player, race.step), race.step,
         &reading.player.shifts, kLineColors[0], "none", "player: " + car},
        {ToFinish(ideal.samples, ideal.figures, ideal.step), ideal.step, &ideal.figures.shifts,
         kLineColors[1], "6 3", "ideal driver: " + car},
        {ToFinish(race.samples[kOpponent], reading.opponentRun, race.step), race.step,
         &reading.opponentRun.shifts, "#888", "none", "opponent: " + reading.opponent},
    };
    // The title goes in unescaped, because RacePanel escapes it; doing it here as well would show
    // the escape codes in the chart.
    RacePanel(out, 30 + kPanelH * static_cast<double>(r), lines,
              Format("Race %d: %s, %s mode, %s", race.number, car.c_str(),
                     ModeName(race.mode).c_str(), StagesText(race.stages).c_str()));
  }
  out << "</svg>\n";
}

}  // namespace app::balance
