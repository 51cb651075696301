#include "app/balance/ShiftBandChecks.h"

#include <cmath>
#include <cstdio>

#include "app/balance/DesignerWarnings.h"
#include "app/balance/ReportWriting.h"
#include "race/GameManager.h"
#include "ui/Dashboard.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameModes.h"

namespace app::balance {

namespace {

std::string Range(platform::Vec2 range) {
  char text[48];
  std::snprintf(text, sizeof text, "%g..%g", range.x, range.y);
  return text;
}

// The smallest difference in race time the races can show: one frame.
float FrameOf(const SweepResult& sweep) { return sweep.options.frameTime + 1e-4f; }

std::string Degrees(float angle) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", angle + 0.0f);
  return text;
}

// The manual mode's shift checks of a car, in turn: stock and fully upgraded, per gear, with the
// nitro burning at the shift and without nitro.
template <typename Visit>
void ForEachShiftCheck(const CarFacts& car, const CarModeFigures& manual, Visit visit) {
  for (const IdealFigures* figures : {&manual.stock, &manual.full}) {
    for (size_t g = 0; g < figures->gears.size(); ++g) {
      for (bool onNitro : {true, false}) {
        const GearCheck& gear = figures->gears[g];
        const std::string which = car.name + " (" +
                                  (figures == &manual.stock ? "stock" : "fully upgraded") +
                                  (onNitro ? ", the nitro burning" : ", without nitro") +
                                  "), gear " + std::to_string(g + 1) + ": ";
        visit(which, static_cast<int>(g), onNitro, onNitro ? gear.onNitro : gear.offNitro);
      }
    }
  }
}

// Whether the drive rules themselves make the next gear gain more speed per step than this one
// (without nitro, second gear against first): then leaving this gear at once beats waiting for
// the band whatever the content, unless the perfect-shift boost pays for the wait. Upgrades
// scale every gear's gain alike, so the stock numbers decide.
bool NextGearPullsHarder(const CarFacts& car, int gear, bool onNitro) {
  if (gear + 1 >= car.gears()) return false;
  return game::CarHelp::SpeedGainPerStep(car.stock, gear + 1, onNitro) >
         game::CarHelp::SpeedGainPerStep(car.stock, gear, onNitro);
}

std::string FasterThanAnyPerfectShift(const CarFacts& car, float needle, const char* where,
                                      float time, float inBand) {
  return "shifting at " + Degrees(needle) + " degrees, " + where + " the perfect-shift band " +
         Range(car.perfectShiftRange) + ", is faster than any perfect shift (" + SecondsText(time) +
         " against " + SecondsText(inBand) + ")";
}

// A perfect shift must beat shifting before and past the band, with the nitro burning and
// without; a later edge of the band, or a band that pays more, is the content's to give. Where
// the rules make the next gear pull harder, an early shift is DriveRuleNotes' to report.
void PerfectShiftsPay(const CarFacts& car, const CarModeFigures& manual, float frame,
                      std::vector<std::string>& out) {
  ForEachShiftCheck(
      car, manual, [&](const std::string& which, int gear, bool onNitro, const ShiftCheck& check) {
        if (!(check.inBand < kNoTime) && (check.early < kNoTime || check.late < kNoTime)) {
          out.push_back(which + "no shift lands in the perfect-shift band " +
                        Range(car.perfectShiftRange));
          return;
        }
        if (check.late + frame < check.inBand) {
          out.push_back(which + FasterThanAnyPerfectShift(car, check.lateNeedle, "past", check.late,
                                                          check.inBand));
        }
        if (check.early + frame < check.inBand && !NextGearPullsHarder(car, gear, onNitro)) {
          out.push_back(which + FasterThanAnyPerfectShift(car, check.earlyNeedle, "before",
                                                          check.early, check.inBand));
        }
      });
}

// A needle that moves further between two chances to shift than the band is wide can pass over
// the band: a tap or a release comes between two frames, the automatic box looks once a
// physics step.
void NeedleStepsFitTheBands(const CarFacts& car, const std::array<CarModeFigures, kModes>& modes,
                            std::vector<std::string>& out) {
  const platform::Vec2 perfect = car.perfectShiftRange;
  const platform::Vec2 release = game::CarHelp::RoboticReleaseBand(perfect);
  for (int mode = 1; mode <= kModes; ++mode) {
    const bool robotic = mode == game::GameModes::ROBOTIC;
    const platform::Vec2 band = robotic ? release : perfect;
    const float width = std::fabs(band.x - band.y);
    const CarModeFigures& figures = modes[static_cast<size_t>(mode - 1)];
    for (const IdealFigures* stages : {&figures.stock, &figures.full}) {
      for (size_t g = 0; g < stages->gears.size(); ++g) {
        const GearCheck& gear = stages->gears[g];
        for (bool onNitro : {true, false}) {
          const float step = onNitro ? gear.stepOnNitro : gear.stepOffNitro;
          if (step <= width + 1e-3f) continue;
          char moves[48];
          std::snprintf(moves, sizeof moves, "%.1f degrees", step);
          out.push_back(car.name + " (" + (stages == &figures.stock ? "stock" : "fully upgraded") +
                        (onNitro ? ", the nitro burning" : ", without nitro") + "), gear " +
                        std::to_string(g + 1) + ", " + ModeName(mode) +
                        " mode: the needle moves up to " + moves +
                        (mode == game::GameModes::AUTOMATIC ? " in one physics step"
                                                            : " between two frames") +
                        ", more than the " +
                        (robotic ? "robotic release band " : "perfect-shift band ") + Range(band) +
                        " is wide: it can pass over the band without a shift in it");
        }
      }
    }
  }
}

// A shift that misses the band is called "too late" near full scale and "too early" below it.
// The late words must begin past the band: a shift just short of the band's early edge that
// the race calls too late tells the player to shift sooner when they should wait.
void MissedShiftWords(const CarFacts& car, std::vector<std::string>& out) {
  game::UIHelp::Dashboard dashboard;
  dashboard.tachometerLimits = car.tachometerLimits;
  dashboard.perfectShiftRange = car.perfectShiftRange;
  const float full = car.tachometerLimits.x;
  const float a = car.perfectShiftRange.x;
  const float b = car.perfectShiftRange.y;
  const float earlyEdge = std::fabs(a - full) > std::fabs(b - full) ? a : b;
  const float towardRest = full < earlyEdge ? 1.0f : -1.0f;
  const float justShort = earlyEdge + towardRest * 0.01f;
  if (!game::GameManager::IsLateShift(justShort, dashboard)) return;
  out.push_back(car.name + ": a shift just short of the perfect-shift band " +
                Range(car.perfectShiftRange) + " is called too late: the late words reach " +
                "into the band's early side with the tachometer limits " +
                Range(car.tachometerLimits));
}

}  // namespace

void ShiftBandWarnings(const SweepResult& sweep, std::vector<std::string>& out) {
  const float frame = FrameOf(sweep);
  for (size_t c = 0; c < sweep.facts.cars.size(); ++c) {
    const CarFacts& car = sweep.facts.cars[c];
    PerfectShiftsPay(car, sweep.cars[c][0], frame, out);
    NeedleStepsFitTheBands(car, sweep.cars[c], out);
    MissedShiftWords(car, out);
    // A robotic release shift should be a perfect shift: its band inside the perfect band.
    const Band perfect = car.PerfectBand();
    const Band release = car.ShiftBand(2);
    if (release.Empty() || release.lo < perfect.lo - 1e-4f || release.hi > perfect.hi + 1e-4f) {
      out.push_back(car.name + ": the robotic release band " +
                    Range(game::CarHelp::RoboticReleaseBand(car.perfectShiftRange)) +
                    " does not lie inside the perfect-shift band " + Range(car.perfectShiftRange));
    }
  }
}

void StartBandWarnings(const SweepResult& sweep, std::vector<std::string>& out) {
  if (!sweep.facts.GoodStartBand().Empty()) return;
  out.push_back("a good start cannot happen: the good-start band " +
                Range(game::CarHelp::GoodStartBand(sweep.facts.perfectStartRange)) +
                " lies inside the perfect-start band " + Range(sweep.facts.perfectStartRange));
}

std::vector<std::string> DriveRuleNotes(const SweepResult& sweep) {
  std::vector<std::string> notes;
  const float frame = FrameOf(sweep);
  for (size_t c = 0; c < sweep.facts.cars.size(); ++c) {
    const CarFacts& car = sweep.facts.cars[c];
    ForEachShiftCheck(
        car, sweep.cars[c][0],
        [&](const std::string& which, int gear, bool onNitro, const ShiftCheck& check) {
          if (!(check.early + frame < check.inBand) || !NextGearPullsHarder(car, gear, onNitro)) {
            return;
          }
          char gains[96];
          std::snprintf(gains, sizeof gains, "%.3f against %.3f",
                        game::CarHelp::SpeedGainPerStep(car.stock, gear + 1, onNitro),
                        game::CarHelp::SpeedGainPerStep(car.stock, gear, onNitro));
          notes.push_back(which +
                          FasterThanAnyPerfectShift(car, check.earlyNeedle, "before", check.early,
                                                    check.inBand) +
                          ": the drive rules give gear " + std::to_string(gear + 2) +
                          " more speed per step than gear " + std::to_string(gear + 1) +
                          " at any speed (" + gains + " stock), so every step spent in gear " +
                          std::to_string(gear + 1) +
                          " costs time and the perfect-shift boost does "
                          "not pay it back");
        });
  }
  return notes;
}

}  // namespace app::balance
