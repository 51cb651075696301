#include "app/balance/TelemetryReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "app/balance/DesignerWarnings.h"
#include "app/balance/RacePool.h"
#include "app/balance/ReportWriting.h"
#include "app/balance/RoundTask.h"
#include "platform/core/TerminalText.h"
#include "race/GameManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace app::balance {

namespace {

using Car = game::RaceTelemetry::Car;
constexpr Car kPlayer = game::RaceTelemetry::kPlayer;
constexpr Car kOpponent = game::RaceTelemetry::kOpponent;

int CarIndex(const std::vector<CarFacts>& cars, const std::string& carId) {
  for (size_t i = 0; i < cars.size(); ++i) {
    if (cars[i].carId == carId) return static_cast<int>(i);
  }
  return -1;
}

std::string OpponentName(const ContentFacts& facts, const std::string& carId) {
  for (const auto* list : {&facts.opponents, &facts.cars}) {
    const int i = CarIndex(*list, carId);
    if (i >= 0) return (*list)[static_cast<size_t>(i)].name;
  }
  return platform::TerminalSafe(carId);  // the file's text, not the content's
}

// The player's up-shift judged as the race judges it: on the needle of the gear being left. A
// tap comes between two steps and is judged on the needle the last step showed, which lags the
// speed by a step; a robotic release or the automatic box shifts within a step, on the needle
// that step turned to, from the speed the last step in the gear left.
ShiftReading Judge(const RunShift& shift, const CarFacts& car, int mode) {
  ShiftReading reading;
  reading.shift = shift;
  const size_t gear = static_cast<size_t>(shift.from - 1);
  const float top = gear < car.gearTops.size() ? static_cast<float>(car.gearTops[gear]) : 0.0f;
  const float speed = mode == game::GameModes::MANUAL ? shift.shownSpeed : shift.speed;
  reading.needle =
      game::CarHelp::WrapAngle(game::CarHelp::NeedleAngle(speed, top, car.tachometerLimits));
  game::UIHelp::Dashboard dashboard;
  dashboard.tachometerLimits = car.tachometerLimits;
  dashboard.perfectShiftRange = car.perfectShiftRange;
  if (game::GameHelp::IsBetween(reading.needle, car.perfectShiftRange.x, car.perfectShiftRange.y)) {
    reading.timing = game::ShiftTiming::Perfect;
  } else {
    reading.timing = game::GameManager::IsLateShift(reading.needle, dashboard)
                         ? game::ShiftTiming::Late
                         : game::ShiftTiming::Early;
  }
  return reading;
}

RaceSetup IdealSetup(const GameContent& content, const IdealRun& ideal, const DrivingPlan& plan,
                     const SweepOptions& options) {
  RaceSetup setup;
  setup.car = ideal.car;
  setup.mode = ideal.mode;
  setup.progress = ProgressWithStages(content, ideal.car, ideal.stages);
  setup.opponentChoice = OpponentChoice::Template;
  setup.plan = plan;
  setup.seed = options.seed;
  setup.frameTime = options.frameTime;
  setup.waitForOpponent = false;  // the player's race does not depend on the opponent
  return setup;
}

// One ideal driver per car, mode and stage set of the file, found by the tool's search.
void SearchIdeals(const GameContent& content, RacePool& pool, RunReading& run) {
  std::vector<std::unique_ptr<IdealSearch>> searches;
  std::vector<RoundTask*> tasks;
  for (const IdealRun& ideal : run.ideals) {
    searches.push_back(std::make_unique<IdealSearch>(content, run.facts, ideal.car, ideal.mode,
                                                     ideal.stages, run.options.seed,
                                                     run.options.frameTime));
    tasks.push_back(searches.back().get());
  }
  RunRounds(pool, tasks);
  for (size_t i = 0; i < searches.size(); ++i) {
    run.ideals[i].plan = searches[i]->plan();
    run.ideals[i].time = searches[i]->time();
  }
}

// The ideal races again, sampled, and each of the player's first up-shifts out of a gear put
// into the ideal race on its own.
void RaceIdealsAndShifts(const GameContent& content, RacePool& pool, RunReading& run) {
  std::vector<RaceSetup> setups;
  for (const IdealRun& ideal : run.ideals) {
    setups.push_back(IdealSetup(content, ideal, ideal.plan, run.options));
    setups.back().keepSamples = true;
  }
  std::vector<std::pair<ShiftReading*, size_t>> estimated;  // with its ideal
  for (RaceReading& reading : run.readings) {
    const IdealRun& ideal = run.ideals[reading.ideal];
    if (ideal.mode == game::GameModes::AUTOMATIC) continue;
    std::vector<bool> seen(ideal.plan.shiftAim.size(), false);
    for (ShiftReading& shift : reading.shifts) {
      const size_t gear = static_cast<size_t>(shift.shift.from - 1);
      if (shift.shift.to != shift.shift.from + 1 || gear >= seen.size() || seen[gear]) continue;
      seen[gear] = true;
      DrivingPlan plan = ideal.plan;
      plan.shiftAim[gear] = shift.needle;
      setups.push_back(IdealSetup(content, ideal, plan, run.options));
      estimated.emplace_back(&shift, reading.ideal);
    }
  }
  const std::vector<RaceOutcome> outcomes = pool.Run(setups);
  for (size_t i = 0; i < run.ideals.size(); ++i) {
    IdealRun& ideal = run.ideals[i];
    const RaceOutcome& outcome = outcomes[i];
    ideal.samples = outcome.samples;
    ideal.step = outcome.sampleStep;
    ideal.figures = FiguresOfRun(ideal.samples, ideal.step, outcome.raceDistance,
                                 game::VehicleController::kPlayerDistancePerSpeed);
  }
  for (size_t i = 0; i < estimated.size(); ++i) {
    const auto [shift, ideal] = estimated[i];
    const float time = TimeOf(outcomes[run.ideals.size() + i]);
    const float best = run.ideals[ideal].time;
    shift->lost = time < kNoTime && best < kNoTime ? time - best : kNoTime;
  }
}

// ---- the table ----

std::string Seconds(float t) {
  return t == game::TimeSlip::kNotReached || !(t < kNoTime) ? "--" : Format("%.3f", t);
}
std::string Speed(float v) { return v == game::TimeSlip::kNotReached ? "--" : Format("%.2f", v); }

std::string StagesText(const StageSet& stages) {
  std::string text;
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    const int32_t stage = stages[static_cast<size_t>(kind)];
    if (stage < 0) continue;
    text += (text.empty() ? "" : ", ") + KindName(kind) + " " + std::to_string(stage + 1);
  }
  return text.empty() ? "stock" : text;
}

struct Mark {
  const char* name;
  float game::TimeSlip::*field;
  bool speed;
};
constexpr Mark kMarks[] = {
    {"reaction", &game::TimeSlip::reactionTime, false},
    {"60 ft", &game::TimeSlip::sixtyFootTime, false},
    {"quarter", &game::TimeSlip::quarterTime, false},
    {"half", &game::TimeSlip::halfTime, false},
    {"three quarters", &game::TimeSlip::threeQuarterTime, false},
    {"finish", &game::TimeSlip::finishTime, false},
    {"trap speed", &game::TimeSlip::trapSpeed, true},
};

const RunShift* IdealShiftOutOf(const IdealRun& ideal, int32_t gear) {
  for (const RunShift& s : ideal.figures.shifts) {
    if (s.from == gear && s.to == gear + 1) return &s;
  }
  return nullptr;
}

std::string TimingName(game::ShiftTiming timing) {
  for (const platform::EnumName& n : game::EnumNames(timing)) {
    if (n.value == static_cast<int32_t>(timing)) return std::string(n.name);
  }
  return "";
}

std::string LostText(float lost) {
  if (!(lost < kNoTime)) return "--";
  if (std::fabs(lost) < 0.0005f) return "no change";
  return Format("%.3f s %s", std::fabs(lost), lost > 0 ? "lost" : "gained");
}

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
    out << Format("%-16s %10s %10s %10s\n", m.name, text(reading.player.slip.*m.field).c_str(),
                  ("(" + text(ideal.figures.slip.*m.field) + ")").c_str(),
                  text(reading.opponentRun.slip.*m.field).c_str());
  }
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
    const bool up = s.shift.to > s.shift.from;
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
  if (finish != game::TimeSlip::kNotReached && ideal.time < kNoTime) {
    out << Format("the player's finish against the ideal driver's: %+.3f s\n",
                  finish - ideal.figures.slip.finishTime);
  }
  out << "\n";
}

// ---- the chart ----

struct Line {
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
  if (figures.slip.finishTime == game::TimeSlip::kNotReached || !(step > 0)) return samples;
  const auto steps = static_cast<size_t>(std::lround(figures.slip.finishTime / step));
  return samples.first(std::min(steps, samples.size()));
}

void RacePanel(std::ostream& out, double top, const std::vector<Line>& lines,
               const std::string& title) {
  constexpr double kLeft = 70, kPlotW = 760, kPlotH = 260;
  double maxTime = 1, maxSpeed = 1;
  for (const Line& line : lines) {
    maxTime = std::max(maxTime, static_cast<double>(line.step) * line.samples.size());
    for (const auto& s : line.samples) maxSpeed = std::max(maxSpeed, static_cast<double>(s.speed));
  }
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
    const double x = kLeft + 250.0 * static_cast<double>(l);
    const double y = y0 + kPlotH + 48;
    out << Format(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"2\" "
        "stroke-dasharray=\"%s\"/><text x=\"%.1f\" y=\"%.1f\">",
        x, y, x + 30, y, line.color, line.dash, x + 36, y + 4);
    out << Escape(line.label) << "</text>\n";
  }
}

}  // namespace

RunReading ReadRecordedRun(const std::filesystem::path& file, const GameContent& content,
                           const SweepOptions& options) {
  RunReading run;
  run.file = file.string();
  run.options = options;
  run.races = ReadTelemetryFile(file);
  run.facts = ReadContentFacts(content);
  std::map<std::tuple<int, int, StageSet>, size_t> ideals;
  for (const RecordedRace& race : run.races) {
    RaceReading reading;
    reading.car = CarIndex(run.facts.cars, race.playerCar);
    if (reading.car < 0) {
      throw TelemetryFileError(
          race.line, "the car " + race.playerCar + " of race " + std::to_string(race.number) +
                         " is not in the car list of the content " + content.folder.string());
    }
    const auto [at, added] =
        ideals.try_emplace({reading.car, race.mode, race.stages}, run.ideals.size());
    if (added) {
      IdealRun& ideal = run.ideals.emplace_back();
      ideal.car = reading.car;
      ideal.mode = race.mode;
      ideal.stages = race.stages;
    }
    reading.ideal = at->second;
    reading.opponent = OpponentName(run.facts, race.opponentCar);
    reading.player = FiguresOfRun(race.samples[kPlayer], race.step, race.raceDistance,
                                  game::VehicleController::kPlayerDistancePerSpeed);
    reading.opponentRun = FiguresOfRun(race.samples[kOpponent], race.step, race.raceDistance,
                                       game::VehicleController::kOpponentDistancePerSpeed);
    const CarFacts& car = run.facts.cars[static_cast<size_t>(reading.car)];
    for (const RunShift& shift : reading.player.shifts) {
      reading.shifts.push_back(Judge(shift, car, race.mode));
    }
    run.readings.push_back(std::move(reading));
  }
  if (run.races.empty()) return run;
  ScratchFolder scratch;
  RacePool pool(content, options.threads, scratch.path());
  SearchIdeals(content, pool, run);
  RaceIdealsAndShifts(content, pool, run);
  return run;
}

void WriteRunTable(std::ostream& out, const RunReading& run) {
  out << Format("Telemetry of %s: %zu race%s\n", run.file.c_str(), run.races.size(),
                run.races.size() == 1 ? "" : "s");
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
    auto row = [&](int gear, const std::string& figure, double value) {
      csv.Row(section, car, reading.opponent, race.mode, -1, gear - 1, figure, value);
    };
    auto value = [](float v) {
      return v == game::TimeSlip::kNotReached ? NAN : static_cast<double>(v);
    };
    for (const auto& [who, figures] :
         {std::pair{"player", &reading.player}, std::pair{"ideal", &ideal.figures},
          std::pair{"opponent", &reading.opponentRun}}) {
      const std::string prefix = std::string(who) + " ";
      for (const Mark& m : kMarks) row(0, prefix + m.name, value(figures->slip.*m.field));
      row(0, prefix + "nitro time", value(figures->nitroTime));
      row(0, prefix + "nitro gear", figures->nitroGear > 0 ? figures->nitroGear : NAN);
      for (const RunShift& s : figures->shifts) {
        row(s.from, prefix + "shift to gear", s.to);
        row(s.from, prefix + "shift time", s.time);
        row(s.from, prefix + "shift speed", s.speed);
        row(s.from, prefix + "shift revs", s.rpm);
      }
    }
    for (const ShiftReading& s : reading.shifts) {
      if (s.shift.to <= s.shift.from) continue;
      row(s.shift.from, "player shift needle", s.needle);
      row(s.shift.from, "player shift perfect", s.timing == game::ShiftTiming::Perfect ? 1 : 0);
      row(s.shift.from, "player shift time lost", s.lost);
    }
  }
}

void WriteRunSvg(std::ostream& out, const RunReading& run) {
  constexpr double kPanelH = 370, kWidth = 860;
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
    const std::vector<Line> lines = {
        {ToFinish(race.samples[kPlayer], reading.player, race.step), race.step,
         &reading.player.shifts, kLineColors[0], "none", "player: " + car},
        {ToFinish(ideal.samples, ideal.figures, ideal.step), ideal.step, &ideal.figures.shifts,
         kLineColors[1], "6 3", "ideal driver: " + car},
        {ToFinish(race.samples[kOpponent], reading.opponentRun, race.step), race.step,
         &reading.opponentRun.shifts, "#888", "none", "opponent: " + reading.opponent},
    };
    RacePanel(out, 30 + kPanelH * static_cast<double>(r), lines,
              Format("Race %d: %s, %s mode, %s", race.number, car.c_str(),
                     ModeName(race.mode).c_str(), StagesText(race.stages).c_str()));
  }
  out << "</svg>\n";
}

}  // namespace app::balance
