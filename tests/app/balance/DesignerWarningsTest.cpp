// Which up-shift figures of a sweep the designer hears of as warnings, and which as notes on the
// drive rules: a sweep made by hand for one three-gear car.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/balance/DesignerWarnings.h"
#include "app/balance/Sweep.h"
#include "app/content/GameContent.h"

namespace app::balance {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

SweepResult OneCarSweep() {
  SweepResult sweep;
  CarFacts car;
  car.name = "Tester";
  car.stock.Acceleration = 100;
  car.stock.Power = 100;
  car.stock.Mass = 1100;
  car.gearTops = {50, 100, 150};
  car.tachometerLimits = {-100, 100};
  car.perfectShiftRange = {-60, 10};
  sweep.facts.cars.push_back(car);
  sweep.facts.levelCount = 12;
  sweep.cars.resize(1);
  for (CarModeFigures& mode : sweep.cars[0]) {
    for (IdealFigures* figures : {&mode.stock, &mode.full}) {
      figures->time = 10.0f;
      figures->gears.resize(2);
      for (GearCheck& gear : figures->gears) {
        gear.onNitro = {.inBand = 10.0f, .early = 10.5f, .earlyNeedle = 40, .late = 10.5f};
        gear.offNitro = gear.onNitro;
      }
    }
  }
  return sweep;
}

std::vector<std::string> ShiftWarnings(const SweepResult& sweep) {
  std::vector<std::string> shifts;
  for (const std::string& w : DesignerWarnings(GameContent{}, sweep, WarningLimits{})) {
    if (w.find("Tester (") == 0) shifts.push_back(w);
  }
  return shifts;
}

TEST(DesignerWarnings, AnEarlyShiftThatBeatsThePerfectOneIsTheContentsFaultUnlessTheRulesMakeIt) {
  struct Case {
    const char* what;
    size_t gear;
    bool onNitro;
    bool warned;  // else a note on the drive rules
  };
  // Without nitro second gear gains 2.5 x base / 2 against first gear's 1 x base: the rules'
  // doing. Third gear gains less than second, and under nitro every gear less than the one below.
  const Case cases[] = {
      {"stock, without nitro), gear 1: shifting at 40 degrees, before", 0, false, false},
      {"stock, without nitro), gear 2: shifting at 40 degrees, before", 1, false, true},
      {"stock, the nitro burning), gear 1: shifting at 40 degrees, before", 0, true, true},
  };
  for (const Case& c : cases) {
    SweepResult sweep = OneCarSweep();
    GearCheck& gear = sweep.cars[0][0].stock.gears[c.gear];
    (c.onNitro ? gear.onNitro : gear.offNitro).early = 9.5f;
    const std::vector<std::string> warnings = ShiftWarnings(sweep);
    const std::vector<std::string> notes = DriveRuleNotes(sweep);
    const auto names = AllOf(HasSubstr(c.what), HasSubstr("(9.500 s against 10.000 s)"));
    if (c.warned) {
      EXPECT_THAT(warnings, Contains(names)) << c.what;
      EXPECT_TRUE(notes.empty()) << c.what;
    } else {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      EXPECT_THAT(notes, Contains(AllOf(names, HasSubstr("gear 2 more speed per step than gear 1 "
                                                         "at any speed (0.625 against 0.500"))))
          << c.what;
    }
  }
}

TEST(DesignerWarnings, AShiftPastTheBandOrNoneInItWarnsInAnyGear) {
  SweepResult sweep = OneCarSweep();
  sweep.cars[0][0].stock.gears[0].offNitro.late = 9.5f;
  sweep.cars[0][0].stock.gears[0].offNitro.lateNeedle = -100;
  sweep.cars[0][0].full.gears[1].onNitro.inBand = kNoTime;
  const std::vector<std::string> warnings = ShiftWarnings(sweep);
  EXPECT_THAT(warnings, Contains("Tester (stock, without nitro), gear 1: shifting at -100 degrees, "
                                 "past the perfect-shift band -60..10, is faster than any perfect "
                                 "shift (9.500 s against 10.000 s)"));
  EXPECT_THAT(warnings, Contains("Tester (fully upgraded, the nitro burning), gear 2: no shift "
                                 "lands in the perfect-shift band -60..10"));
  EXPECT_THAT(warnings, Not(Contains(HasSubstr("before"))));
}

TEST(DesignerWarnings, AMissedShiftShortOfTheBandMustNotBeCalledTooLate) {
  struct Case {
    platform::Vec2 limits;
    platform::Vec2 band;
    bool warned;
  };
  // The race calls a missed shift "too late" within 40 degrees of full scale (the limits' x).
  const Case cases[] = {
      {{-100, 100}, {-60, 10}, false},
      {{-70, 70}, {-66, -31}, true},   // one degree short of the band is already "late"
      {{-70, 70}, {-31, -66}, true},   // whichever way round the band is written
      {{70, -70}, {66, 31}, true},     // a needle that turns the other way
      {{-70, 70}, {-65, -30}, false},  // the band begins where the late words do
  };
  for (const Case& c : cases) {
    SweepResult sweep = OneCarSweep();
    sweep.facts.cars[0].tachometerLimits = c.limits;
    sweep.facts.cars[0].perfectShiftRange = c.band;
    const auto warned = Contains(HasSubstr("Tester: a shift just short of the perfect-shift band"));
    const std::vector<std::string> warnings =
        DesignerWarnings(GameContent{}, sweep, WarningLimits{});
    if (c.warned) {
      EXPECT_THAT(warnings, warned) << c.band.x << ".." << c.band.y;
    } else {
      EXPECT_THAT(warnings, Not(warned)) << c.band.x << ".." << c.band.y;
    }
  }
}

}  // namespace
}  // namespace app::balance
