/*
 * Turns a finished SweepResult into a fixed-width text table, long-form CSV rows and an SVG chart.
 * WriteTable calls one helper per section in a fixed order, while WriteCsv and WriteSvg walk the
 * same data on their own; the sweep is only read. The lists are joined by position: one index
 * picks the same car in facts.cars, cars and paths, and the same opponent in facts.opponents and
 * opponentTimes. Modes count from 1 in names and win-rate calls but from 0 in arrays, and kNoTime
 * stands for a missing time.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/balance/DesignerWarnings.h"
#include "app/balance/ReportWriting.h"

namespace app::balance {

namespace {

// Both results are six characters wide for times below 100 s, so a missing time keeps the columns
// in line.
std::string Time(float time) { return time < kNoTime ? Format("%6.3f", time) : "    --"; }

// Averages the finished races only: 10 s, an unfinished race and 12 s give 11 s. With no finished
// race the result is kNoTime, which also avoids a division by zero and which Time prints as
// dashes.
float MeanTime(const std::vector<RaceOutcome>& races) {
  double sum = 0;
  int count = 0;
  for (const RaceOutcome& race : races) {
    if (!race.finished) continue;
    sum += race.playerTime;
    ++count;
  }
  return count == 0 ? kNoTime : static_cast<float>(sum / count);
}

// Here a negative entry marks a race without a time, where MeanTime has a finished flag to go by.
// Such entries count neither in the sum nor in the divisor.
float MeanOpponentTime(const std::vector<float>& times) {
  double sum = 0;
  int count = 0;
  for (float t : times) {
    if (t < 0) continue;
    sum += t;
    ++count;
  }
  return count == 0 ? kNoTime : static_cast<float>(sum / count);
}

// Takes a share from 0 to 1 and gives five characters, "100 %" at the widest. With the space the
// callers put in front, each cell is six wide, which the opponent headings rely on.
std::string Share(float share) { return Format("%3.0f %%", 100.0f * share); }

// A kind below 0 stands for the car itself rather than an upgrade. Stages are stored from 0 and
// shown from 1, so stage 0 prints as 1.
std::string StageName(int car, const SweepResult& sweep, int kind, int stage) {
  if (kind < 0) return sweep.facts.cars[static_cast<size_t>(car)].name;
  return KindName(kind) + " " + std::to_string(stage + 1);
}

std::string Degrees(platform::Vec2 range) { return Format("%g..%g", range.x, range.y); }
std::string Width(platform::Vec2 range) {
  // The absolute difference gives the same width whichever end of the range comes first.
  return Format("%g degrees wide", std::fabs(range.x - range.y));
}
// An empty band has no ends worth printing, so it becomes a word. A band from 0.82 to 0.9 prints
// as "82..90 %".
std::string Shares(const Band& band) {
  if (band.Empty()) return "none";
  return Format("%.0f..%.0f %%", 100.0f * band.lo, 100.0f * band.hi);
}

void Times(std::ostream& out, const SweepResult& sweep) {
  out << "Race times in seconds: ideal driver, and in brackets the typical driver's mean\n";
  out << Format("%-20s %6s %5s |", "car", "price", "level");
  for (int mode = 1; mode <= kModes; ++mode) {
    out << Format(" %-9s stock        full          |", ModeName(mode).c_str());
  }
  out << "\n";
  for (size_t c = 0; c < sweep.cars.size(); ++c) {
    const CarFacts& car = sweep.facts.cars[c];
    // "%-20.20s" both pads and cuts the name to 20, so a long car name cannot push the later
    // columns out of line.
    out << Format("%-20.20s %6d %5d |", car.name.c_str(), car.price, car.level);
    // The inner list is printed in its stored order and must match the headings above, which run
    // from mode 1 to kModes.
    for (const CarModeFigures& f : sweep.cars[c]) {
      out << Format("  %s (%s)  %s (%s) |", Time(f.stock.time).c_str(),
                    Time(MeanTime(f.typicalStock.races)).c_str(), Time(f.full.time).c_str(),
                    Time(MeanTime(f.typicalFull.races)).c_str());
    }
    out << "\n";
  }
  out << "\n";
}

// Prints one of two tables with the same layout; fixedList picks the title, the win-rate function
// and whether the row of opponent times follows at the end.
void Wins(std::ostream& out, const SweepResult& sweep, bool fixedList) {
  const auto& opponents = sweep.facts.opponents;
  out << (fixedList ? "Wins of the typical driver, fixed list (the opponent races with the "
                      "player's numbers)\n"
                    : "Wins of the typical driver, random templates (the opponent races with its "
                      "own numbers)\n");
  out << Format("%-20s %-6s |", "car", "stages");
  for (int mode = 1; mode <= kModes; ++mode) {
    std::string head = ModeName(mode);
    // Pads or cuts the mode name to the width of its block, six characters per opponent. Five
    // opponents make a block 30 wide, the same as five " o1" headings or five win-rate cells.
    head.resize(static_cast<size_t>(6 * opponents.size()), ' ');
    out << " " << head << " |";
  }
  // 27 is the car column, a space and the stages column: 20 + 1 + 6. The opponent numbers below
  // the mode names start in the right place only while these agree.
  out << "\n" << Format("%-27s |", "");
  for (int mode = 1; mode <= kModes; ++mode) {
    for (size_t o = 0; o < opponents.size(); ++o) out << Format("   o%-2zu", o + 1);
    out << " |";
  }
  out << "\n";
  for (size_t c = 0; c < sweep.cars.size(); ++c) {
    for (bool full : {false, true}) {
      out << Format("%-20.20s %-6s |", sweep.facts.cars[c].name.c_str(), full ? "full" : "stock");
      for (int mode = 1; mode <= kModes; ++mode) {
        const CarModeFigures& f = sweep.cars[c][static_cast<size_t>(mode - 1)];
        const TypicalFigures& t = full ? f.typicalFull : f.typicalStock;
        for (size_t o = 0; o < opponents.size(); ++o) {
          // Both functions take the opponent's index from 0, but the template rate takes the mode
          // from 1, unlike the array index used for f above.
          const float rate = fixedList ? FixedListWinRate(t, static_cast<int>(o))
                                       : TemplateWinRate(sweep, t, static_cast<int>(o), mode);
          out << " " << Share(rate);
        }
        out << " |";
      }
      out << "\n";
    }
  }
  out << "opponents:";
  for (size_t o = 0; o < opponents.size(); ++o) {
    out << Format(" o%zu %s%s", o + 1, opponents[o].name.c_str(),
                  o + 1 < opponents.size() ? "," : "");
  }
  out << "\n";
  // Only template opponents race with numbers of their own, so only their table has opponent times
  // to show.
  if (!fixedList) {
    out << Format("%-27s |", "their mean race time");
    for (int mode = 1; mode <= kModes; ++mode) {
      // opponentTimes may hold fewer entries than there are opponents, so both sizes bound the
      // loop.
      for (size_t o = 0; o < opponents.size() && o < sweep.opponentTimes.size(); ++o) {
        const float time = MeanOpponentTime(sweep.opponentTimes[o][static_cast<size_t>(mode - 1)]);
        // Two decimals instead of Time's three, to fit the six-character cells of the win rates
        // above.
        out << (time < kNoTime ? Format(" %5.2f", time) : "    --");
      }
      out << " |";
    }
    out << "\n";
  }
  out << "\n";
}

// Follows the order of each car's path, so reading down the rows shows how the win rates change
// with the money spent.
void PathWins(std::ostream& out, const SweepResult& sweep) {
  const auto& opponents = sweep.facts.opponents;
  out << "Wins of the typical driver along each car's cheapest-first upgrade path, manual mode, "
         "random templates\n";
  out << Format("%-20s %-16s %6s |", "car", "after buying", "spent");
  for (size_t o = 0; o < opponents.size(); ++o) out << Format("   o%-2zu", o + 1);
  out << " | ideal time\n";
  for (size_t c = 0; c < sweep.paths.size(); ++c) {
    for (const PathPoint& p : sweep.paths[c]) {
      // The point with a kind below 0 is the car before any stage is bought. Other points name the
      // stage just bought, counted from 1.
      const std::string step =
          p.kind < 0 ? "the car" : KindName(p.kind) + " " + std::to_string(p.stage + 1);
      out << Format("%-20.20s %-16s %6d |", sweep.facts.cars[c].name.c_str(), step.c_str(),
                    p.spent);
      for (size_t o = 0; o < opponents.size(); ++o) {
        // Manual mode is index 0 in the typical and time arrays but mode 1 for TemplateWinRate. To
        // show another mode, change all three places and the title together.
        out << " " << Share(TemplateWinRate(sweep, p.typical[0], static_cast<int>(o), 1));
      }
      out << " |     " << Time(p.time[0]) << "\n";
    }
  }
  out << "\n";
}

// Shows each stage's gain in two settings because the same part can help a stock car and a fully
// upgraded one by different amounts.
void Stages(std::ostream& out, const SweepResult& sweep) {
  out << "Upgrade stages: how much faster each makes the ideal driver's race, on an otherwise "
         "stock car / on top of every other upgrade\n";
  out << Format("%-20s %-14s %6s %5s |", "car", "stage", "price", "level");
  for (int mode = 1; mode <= kModes; ++mode) out << Format(" %-15s |", ModeName(mode).c_str());
  out << "\n";
  for (const StageFigures& s : sweep.stages) {
    out << Format("%-20.20s %-14s %6d %5d |",
                  sweep.facts.cars[static_cast<size_t>(s.car)].name.c_str(),
                  StageName(s.car, sweep, s.kind, s.stage).c_str(), s.price, s.level);
    for (size_t m = 0; m < kModes; ++m) {
      // Gain gives a share, hence the factor of 100. Each call compares a before and an after time
      // from the same setting; mixing alone and rest values would measure other upgrades as well.
      out << Format(" %5.1f / %5.1f %% |", 100.0f * Gain(s.aloneBefore[m], s.aloneAfter[m]),
                    100.0f * Gain(s.restBefore[m], s.restAfter[m]));
    }
    out << "\n";
  }
  out << "\n";
}

// Both branches are 13 characters wide: six for the time, then either " (", four for the needle
// and ")", or seven spaces. That matches the "%-13s" headings in Shifts. Adding 0.0f turns a
// negative zero into plain zero, so the needle does not print as "-0".
std::string TimeAt(float time, float needle) {
  return time < kNoTime ? Format("%s (%4.0f)", Time(time).c_str(), needle + 0.0f)
                        : Format("%s       ", Time(time).c_str());
}

void Shifts(std::ostream& out, const SweepResult& sweep) {
  out << "Up-shifts in the manual mode, ideal driver, per gear left, with the nitro fired in the "
         "gear and burning at the shift, and without nitro: the best race time with the shift in "
         "the perfect-shift band, before it and past it (at the needle angle it was judged on); "
         "and the needle's largest move in the gear between two frames, in degrees\n";
  out << Format("%-20s %-5s %4s %-7s | %6s  %-13s  %-13s | %s\n", "car", "", "gear", "nitro",
                "band", "before (at)", "past (at)", "needle step");
  for (size_t c = 0; c < sweep.cars.size(); ++c) {
    // Index 0 is the manual mode, the one the title speaks of.
    const CarModeFigures& f = sweep.cars[c][0];
    for (const auto& [name, figures] : {std::pair{"stock", &f.stock}, std::pair{"full", &f.full}}) {
      for (size_t g = 0; g < figures->gears.size(); ++g) {
        const GearCheck& gear = figures->gears[g];
        // Each gear gives two rows, first with the nitro burning and then without. The same flag
        // picks the shift check, the label and the needle step, so the three cannot drift apart
        // within a row.
        for (const bool onNitro : {true, false}) {
          const ShiftCheck& check = onNitro ? gear.onNitro : gear.offNitro;
          out << Format("%-20.20s %-5s %4zu %-7s | %s  %s  %s | %5.1f\n",
                        sweep.facts.cars[c].name.c_str(), name, g + 1, onNitro ? "burning" : "none",
                        Time(check.inBand).c_str(), TimeAt(check.early, check.earlyNeedle).c_str(),
                        TimeAt(check.late, check.lateNeedle).c_str(),
                        onNitro ? gear.stepOnNitro : gear.stepOffNitro);
        }
      }
    }
  }
  out << "\n";
}

void Bands(std::ostream& out, const SweepResult& sweep) {
  const ContentFacts& f = sweep.facts;
  out << "Bands in needle degrees (and as shares of the gear's top speed)\n";
  out << "launch gauge: perfect start " << Degrees(f.perfectStartRange) << " ("
      << Shares(f.PerfectStartBand()) << "), good start beyond it: " << Shares(f.GoodStartBand())
      << "\n";
  for (const CarFacts& car : f.cars) {
    // The release band is derived here from the car's perfect-shift range by the game's own
    // helper, so the degrees shown follow the game's rule if that changes.
    const platform::Vec2 release = game::CarHelp::RoboticReleaseBand(car.perfectShiftRange);
    out << car.name << ": perfect shift " << Degrees(car.perfectShiftRange) << " ("
        << Shares(car.PerfectBand()) << ", " << Width(car.perfectShiftRange)
        << "), robotic release " << Degrees(release) << " (" << Shares(car.ShiftBand(2)) << ", "
        << Width(release) << ")\n";
  }
  out << "\n";
}

void Careers(std::ostream& out, const SweepResult& sweep) {
  std::vector<const Career*> careers;
  // These pointers only borrow the careers; the sweep goes on owning them and must outlive the
  // summary.
  for (const auto& career : sweep.careers) careers.push_back(career.get());
  // Leaves the whole section out when no career was raced. The call to careers.front() further
  // down depends on this return.
  if (careers.empty()) return;
  const CareerSummary s = Summarize(careers, sweep.facts.opponents.size());
  out << "Careers: " << s.careers
      << " from a fresh start, typical driver, manual mode, buying what the shop allows\n";
  // A negative count means that owning everything was not reached, so the race limit is printed in
  // place of a number.
  if (s.racesToOwnEverything < 0) {
    out << "races to own everything: not within " << sweep.options.careerRaceLimit << "\n";
  } else {
    out << Format("races to own everything: %d (%d to %d)\n", s.racesToOwnEverything,
                  s.fewestRacesToOwn, s.mostRacesToOwn);
  }
  out << Format("money per race: %.0f; races won: %.0f %%\n", s.moneyPerRace, 100.0f * s.winShare);
  out << "level after";
  for (const auto& [races, level] : s.levelAfter) out << Format(" %d races: %d;", races, level);
  out << "\n";
  // A negative count means that the mode did not open in the summarized careers.
  auto opened = [](int after) {
    return after < 0 ? std::string("never") : "after " + std::to_string(after) + " races";
  };
  out << "robotic mode opens " << opened(s.roboticOpenedAfter) << ", automatic mode "
      << opened(s.automaticOpenedAfter) << "\n";
  out << "opponents met / beaten:";
  for (size_t o = 0; o < s.met.size(); ++o) {
    out << Format(" %s %d / %d%s", sweep.facts.opponents[o].name.c_str(), s.met[o], s.beaten[o],
                  o + 1 < s.met.size() ? "," : "");
  }
  out << "\n";
  out << "purchases of the first career (races saving: races since the purchase before):\n";
  out << Format("  %6s  %-34s %7s %6s\n", "race", "item", "price", "saving");
  // Lists one career only, the first, while the figures above sum up all of them.
  for (const CareerPurchase& p : careers.front()->purchases()) {
    // A kind below 0 is the purchase of a car, shown as "car" and its name. Otherwise the item is
    // the car's name, the upgrade kind and the stage counted from 1.
    const std::string item = p.kind < 0 ? "car " + sweep.facts.cars[static_cast<size_t>(p.car)].name
                                        : sweep.facts.cars[static_cast<size_t>(p.car)].name + " " +
                                              KindName(p.kind) + " " + std::to_string(p.stage + 1);
    out << Format("  %6d  %-34.34s %7d %6d\n", p.beforeRace, item.c_str(), p.price, p.racesSaving);
  }
  out << "\n";
}

}  // namespace

// Notes come last and apart from the warnings, with their own prefix, so that a reader or a script
// can pick out either by the start of the line.
void WriteTable(std::ostream& out, const std::string& contentName, const SweepResult& sweep,
                const std::vector<std::string>& warnings, const std::vector<std::string>& notes) {
  out << "Balance of " << contentName << ": " << sweep.facts.cars.size() << " cars, "
      << sweep.facts.opponents.size() << " opponents, " << sweep.facts.levelCount << " levels\n";
  out << Format("%zu races in %.1f s on %u threads\n\n", sweep.racesRun, sweep.seconds,
                sweep.threads);
  Times(out, sweep);
  Wins(out, sweep, false);
  Wins(out, sweep, true);
  PathWins(out, sweep);
  Stages(out, sweep);
  Shifts(out, sweep);
  Bands(out, sweep);
  Careers(out, sweep);
  if (warnings.empty()) {
    out << "Warnings: none\n";
  } else {
    out << "Warnings (" << warnings.size() << "):\n";
    for (const std::string& w : warnings) out << "warning: " << w << "\n";
  }
  // Ends the table here when there are no notes, so nothing that must always appear can be added
  // below this line.
  if (notes.empty()) return;
  out << "\nNotes on the drive rules (a content can only narrow them; not warnings):\n";
  for (const std::string& n : notes) out << "note: " << n << "\n";
}

}  // namespace app::balance

namespace app::balance {

// Rows share one shape, so fields that do not apply are filled in: an empty car or opponent, and
// -1 for kind or stage. Unlike in the table, stages and gears are passed counted from 0.
void WriteCsv(std::ostream& out, const SweepResult& sweep) {
  CsvRows csv(out);
  const ContentFacts& f = sweep.facts;
  for (size_t c = 0; c < sweep.cars.size(); ++c) {
    const std::string& car = f.cars[c].name;
    for (int mode = 1; mode <= kModes; ++mode) {
      const CarModeFigures& m = sweep.cars[c][static_cast<size_t>(mode - 1)];
      csv.Row("time", car, "", mode, -1, -1, "ideal stock", m.stock.time);
      csv.Row("time", car, "", mode, -1, -1, "ideal full", m.full.time);
      csv.Row("time", car, "", mode, -1, -1, "typical stock mean", MeanTime(m.typicalStock.races));
      csv.Row("time", car, "", mode, -1, -1, "typical full mean", MeanTime(m.typicalFull.races));
      csv.Row("time", car, "", mode, -1, -1, "ideal stock perfect shifts", m.stock.perfectShifts);
      for (size_t o = 0; o < f.opponents.size(); ++o) {
        const std::string& opponent = f.opponents[o].name;
        const int i = static_cast<int>(o);
        csv.Row("wins", car, opponent, mode, -1, -1, "typical stock random template",
                TemplateWinRate(sweep, m.typicalStock, i, mode));
        csv.Row("wins", car, opponent, mode, -1, -1, "typical full random template",
                TemplateWinRate(sweep, m.typicalFull, i, mode));
        csv.Row("wins", car, opponent, mode, -1, -1, "typical stock fixed list",
                FixedListWinRate(m.typicalStock, i));
        csv.Row("wins", car, opponent, mode, -1, -1, "typical full fixed list",
                FixedListWinRate(m.typicalFull, i));
      }
    }
    for (int mode = 1; mode <= kModes; ++mode) {
      const CarModeFigures& m = sweep.cars[c][static_cast<size_t>(mode - 1)];
      for (const auto& [name, figures] :
           {std::pair{"stock", &m.stock}, std::pair{"full", &m.full}}) {
        for (size_t g = 0; g < figures->gears.size(); ++g) {
          const int gear = static_cast<int>(g);
          const GearCheck& check = figures->gears[g];
          const std::string stages = name;
          // The gear travels in the stage argument, with kind -1, since a shift row has no upgrade
          // stage.
          csv.Row("shift", car, "", mode, -1, gear, stages + " needle step nitro",
                  check.stepOnNitro);
          csv.Row("shift", car, "", mode, -1, gear, stages + " needle step no nitro",
                  check.stepOffNitro);
          // Needle steps are written for each mode, but the in-band, early and late times only for
          // mode 1, the manual one, as in the table.
          if (mode != 1) continue;
          for (const auto& [nitro, shift] :
               {std::pair{" nitro", &check.onNitro}, std::pair{" no nitro", &check.offNitro}}) {
            const std::string prefix = stages + nitro;
            csv.Row("shift", car, "", mode, -1, gear, prefix + " in band", shift->inBand);
            csv.Row("shift", car, "", mode, -1, gear, prefix + " before band", shift->early);
            // The needle angle has a meaning only with a race time beside it. Without one, kNoTime
            // is passed for the angle too, so both rows show the figure as missing in the same
            // way.
            csv.Row("shift", car, "", mode, -1, gear, prefix + " before band at degrees",
                    shift->early < kNoTime ? shift->earlyNeedle : kNoTime);
            csv.Row("shift", car, "", mode, -1, gear, prefix + " past band", shift->late);
            csv.Row("shift", car, "", mode, -1, gear, prefix + " past band at degrees",
                    shift->late < kNoTime ? shift->lateNeedle : kNoTime);
          }
        }
      }
    }
    for (const PathPoint& p : sweep.paths[c]) {
      // The car's own point gets -1 whatever its stage field holds, so it cannot be taken for a
      // first stage.
      const int stage = p.kind < 0 ? -1 : p.stage;
      for (int mode = 1; mode <= kModes; ++mode) {
        csv.Row("path", car, "", mode, p.kind, stage, "money spent", p.spent);
        csv.Row("path", car, "", mode, p.kind, stage, "ideal time",
                p.time[static_cast<size_t>(mode - 1)]);
        csv.Row("path", car, "", mode, p.kind, stage, "typical time mean",
                MeanTime(p.typical[static_cast<size_t>(mode - 1)]));
        for (size_t o = 0; o < f.opponents.size(); ++o) {
          csv.Row("path", car, f.opponents[o].name, mode, p.kind, stage,
                  "typical random template wins",
                  TemplateWinRate(sweep, p.typical[static_cast<size_t>(mode - 1)],
                                  static_cast<int>(o), mode));
        }
      }
    }
  }
  for (const StageFigures& s : sweep.stages) {
    const std::string& car = f.cars[static_cast<size_t>(s.car)].name;
    // Price and level are the same in every mode, so they are written once with mode 0; the gains
    // below carry modes from 1.
    csv.Row("stage", car, "", 0, s.kind, s.stage, "price", s.price);
    csv.Row("stage", car, "", 0, s.kind, s.stage, "level", s.level);
    for (int mode = 1; mode <= kModes; ++mode) {
      const size_t m = static_cast<size_t>(mode - 1);
      csv.Row("stage", car, "", mode, s.kind, s.stage, "gain alone",
              Gain(s.aloneBefore[m], s.aloneAfter[m]));
      csv.Row("stage", car, "", mode, s.kind, s.stage, "gain on top of the rest",
              Gain(s.restBefore[m], s.restAfter[m]));
    }
  }
  for (size_t o = 0; o < f.opponents.size(); ++o) {
    for (int mode = 1; mode <= kModes; ++mode) {
      // An opponent without recorded times gets no row here, whereas its win rates are still
      // written above.
      if (o >= sweep.opponentTimes.size()) continue;
      csv.Row("opponent", "", f.opponents[o].name, mode, -1, -1, "template time mean",
              MeanOpponentTime(sweep.opponentTimes[o][static_cast<size_t>(mode - 1)]));
    }
  }
  std::vector<const Career*> careers;
  for (const auto& career : sweep.careers) careers.push_back(career.get());
  // This ends the whole CSV, not just a section, so rows that do not depend on careers must be
  // written above it.
  if (careers.empty()) return;
  const CareerSummary s = Summarize(careers, f.opponents.size());
  // Negative counts, which the table puts into words such as "never", are passed on as numbers
  // here. A reader of the CSV has to treat them as "did not happen".
  csv.Row("career", "", "", 1, -1, -1, "races to own everything", s.racesToOwnEverything);
  csv.Row("career", "", "", 1, -1, -1, "money per race", s.moneyPerRace);
  csv.Row("career", "", "", 1, -1, -1, "races won", s.winShare);
  csv.Row("career", "", "", 1, -1, -1, "robotic opens after races", s.roboticOpenedAfter);
  csv.Row("career", "", "", 1, -1, -1, "automatic opens after races", s.automaticOpenedAfter);
  for (const auto& [races, level] : s.levelAfter) {
    csv.Row("career", "", "", 1, -1, -1, "level after " + std::to_string(races) + " races", level);
  }
  for (size_t o = 0; o < s.met.size(); ++o) {
    csv.Row("career", "", f.opponents[o].name, 1, -1, -1, "met", s.met[o]);
    csv.Row("career", "", f.opponents[o].name, 1, -1, -1, "beaten", s.beaten[o]);
  }
  // As in the table, the purchases are those of the first career only.
  for (const CareerPurchase& p : careers.front()->purchases()) {
    const std::string& car = f.cars[static_cast<size_t>(p.car)].name;
    const int stage = p.kind < 0 ? -1 : p.stage;
    csv.Row("purchase", car, "", 1, p.kind, stage, "before race", p.beforeRace);
    csv.Row("purchase", car, "", 1, p.kind, stage, "price", p.price);
    csv.Row("purchase", car, "", 1, p.kind, stage, "races saving", p.racesSaving);
  }
}

// Lays the panels side by side, one per mode, with one legend row per car beneath them. The plots
// share the money axis, but each panel fits its own time axis, so heights cannot be compared
// between panels.
void WriteSvg(std::ostream& out, const SweepResult& sweep) {
  constexpr double kPanelW = 420, kPanelH = 330, kLeft = 60, kTop = 52, kPlotW = 330, kPlotH = 220;
  const double width = kPanelW * kModes + 20;
  // The 20 per car makes room for the legend rows; five cars give 330 + 30 + 100 = 460.
  const double height = kPanelH + 30 + 20.0 * static_cast<double>(sweep.paths.size());
  // Starting at 1 keeps the money axis from having zero length when nothing was spent.
  double maxSpent = 1;
  for (const auto& path : sweep.paths) {
    for (const PathPoint& p : path) maxSpent = std::max(maxSpent, static_cast<double>(p.spent));
  }
  out << Format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
      "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"11\">\n",
      width, height, width, height);
  out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out << "<text x=\"10\" y=\"18\" font-size=\"15\" font-weight=\"bold\">Ideal race time against "
         "money spent on the car and its stages</text>\n";
  for (int mode = 1; mode <= kModes; ++mode) {
    const size_t m = static_cast<size_t>(mode - 1);
    double lo = kNoTime, hi = 0;
    for (const auto& path : sweep.paths) {
      for (const PathPoint& p : path) {
        // Points without a time are left out here and again when drawing, since kNoTime would
        // stretch the axis.
        if (!(p.time[m] < kNoTime)) continue;
        lo = std::min(lo, static_cast<double>(p.time[m]));
        hi = std::max(hi, static_cast<double>(p.time[m]));
      }
    }
    // Reached when the panel has no times or only one distinct time, either of which would give an
    // axis without length. A lone 12.0 becomes 11 to 13; a lo that is not finite becomes 0 to 2.
    if (!(lo < hi)) {
      lo = std::isfinite(lo) ? lo - 1 : 0;
      hi = lo + 2;
    }
    // Adds 5 % at both ends so that points do not sit on the frame: 10 to 12 becomes 9.9 to 12.1.
    const double pad = 0.05 * (hi - lo);
    lo -= pad;
    hi += pad;
    // The first panel's plot starts at 10 + 60 = 70 and the next at 490, one panel width further
    // on.
    const double x0 = 10 + kPanelW * static_cast<double>(m) + kLeft;
    const double y0 = kTop;
    const ChartFrame frame{x0, y0, kPlotW, kPlotH, 0, maxSpent, lo, hi};
    auto X = [&](double spent) { return frame.X(spent); };
    auto Y = [&](double time) { return frame.Y(time); };
    out << Format(
        "<text x=\"%.1f\" y=\"%.1f\" font-size=\"13\" font-weight=\"bold\">%s "
        "mode</text>\n",
        x0, y0 - 8, ModeName(mode).c_str());
    frame.Draw(out, 0, 2, "money spent on the car and its stages", "race time, s");
    for (size_t c = 0; c < sweep.paths.size(); ++c) {
      // Colors repeat once there are more cars than colors. The legend uses the same expression,
      // so a change here has to be made there too.
      const char* color = kLineColors[c % std::size(kLineColors)];
      std::string points;
      for (const PathPoint& p : sweep.paths[c]) {
        // A skipped point leaves no gap: the line joins its neighbors directly.
        if (!(p.time[m] < kNoTime)) continue;
        points += Format("%.1f,%.1f ", X(p.spent), Y(p.time[m]));
        out << Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"%s\"/>\n", X(p.spent),
                      Y(p.time[m]), color);
      }
      // Written after the car's circles because the points are gathered in the same loop. SVG
      // paints in document order, so the line lies over its own dots.
      out << Format("<polyline points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.5\"/>\n",
                    points.c_str(), color);
    }
  }
  for (size_t c = 0; c < sweep.paths.size(); ++c) {
    // The first row sits at 350, just under the 330-high panels, and each further car is 20 lower,
    // which the total height allows for.
    const double y = kPanelH + 20 + 20.0 * static_cast<double>(c);
    out << Format(
        "<line x1=\"20\" y1=\"%.1f\" x2=\"50\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"2\"/><text x=\"58\" y=\"%.1f\">%s: stock, then the cheapest "
        "next stage at each step</text>\n",
        y, y, kLineColors[c % std::size(kLineColors)], y + 4,
        Escape(sweep.facts.cars[c].name).c_str());
  }
  out << "</svg>\n";
}

}  // namespace app::balance
