/*
 * Turns the game's registered car templates and gauge settings into plain figures, and converts
 * needle angles into fractions of a gauge's scale. ReadContentFacts builds the templates in a
 * temporary runtime and copies their values out through FactsOf. The band methods later work on
 * those stored angles, and they all pass through FractionBand, so bands from different gauges can
 * be compared on one 0 to 1 scale.
 */
#include "app/balance/ContentFacts.h"

#include <algorithm>

#include "app/scenes/GameAssetsSetup.h"
#include "platform/core/Runtime.h"
#include "progress/GameAssets.h"
#include "vehicle/VehicleController.h"

namespace app::balance {

namespace {

std::vector<CarFacts> FactsOf(const std::vector<game::GameHelp::Car>& list,
                              const game::UIHelp::GameUI& screen) {
  std::vector<CarFacts> facts;
  const int32_t dashboards = static_cast<int32_t>(screen.dashboards.size());
  for (const game::GameHelp::Car& entry : list) {
    CarFacts car;
    car.name = entry.name;
    car.price = entry.price;
    car.level = entry.level;
    // An entry without a vehicle keeps its name, price and level, but has an empty carId and no
    // gears.
    if (const game::VehicleController* vehicle = entry.vehicleController.Get()) {
      car.carId = vehicle->carId;
      car.stock = vehicle->carInfo;
      for (const auto& gear : vehicle->gears) car.gearTops.push_back(gear.maxTransferSpeed);
      // The race's rule: a dashboard index past the list uses the first dashboard.
      const int32_t index =
          vehicle->selectedDashboard > dashboards - 1 ? 0 : vehicle->selectedDashboard;
      // Used when the index is negative or the dashboard list is empty; it must live as long as
      // the reference below.
      const game::UIHelp::Dashboard fallback;
      const game::UIHelp::Dashboard& dashboard = index >= 0 && index < dashboards
                                                     ? screen.dashboards[static_cast<size_t>(index)]
                                                     : fallback;
      car.tachometerLimits = dashboard.tachometerLimits;
      car.perfectShiftRange = dashboard.perfectShiftRange;
    }
    facts.push_back(std::move(car));
  }
  return facts;
}

}  // namespace

// The scale may run downwards: with limits x = -120 and y = 120, fraction 0.25 gives 120 - 240 *
// 0.25 = 60 degrees.
float AngleAt(platform::Vec2 limits, float fraction) {
  return limits.y + (limits.x - limits.y) * fraction;
}

float FractionAt(platform::Vec2 limits, float angle) {
  const float span = limits.x - limits.y;
  // A gauge whose limits coincide has no scale, so 0 is returned instead of dividing by zero.
  return span == 0 ? 0.0f : (angle - limits.y) / span;
}

Band FractionBand(platform::Vec2 limits, platform::Vec2 angles) {
  float a = FractionAt(limits, angles.x);
  float b = FractionAt(limits, angles.y);
  if (a > b) std::swap(a, b);
  // With limits (-120, 120), angles -60 and 0 give 0.75 and 0.5, swapped to 0.5..0.75. A band
  // wholly beyond the gauge ends up with lo above hi, which Band::Empty reports.
  return {std::max(a, 0.0f), std::min(b, 1.0f)};
}

Band CarFacts::PerfectBand() const { return FractionBand(tachometerLimits, perfectShiftRange); }

Band CarFacts::ShiftBand(int mode) const {
  if (mode == 2) {
    // The release band is derived in needle angles, so it is computed before the conversion to
    // fractions.
    const Band release =
        FractionBand(tachometerLimits, game::CarHelp::RoboticReleaseBand(perfectShiftRange));
    return release;
  }
  return PerfectBand();
}

Band ContentFacts::PerfectStartBand() const {
  return FractionBand(launchLimits, perfectStartRange);
}

Band ContentFacts::GoodStartBand() const {
  const Band good = FractionBand(launchLimits, game::CarHelp::GoodStartBand(perfectStartRange));
  const Band perfect = PerfectStartBand();
  // The part of the good band outside the perfect one, on the side where it is widest.
  const Band below{good.lo, std::min(good.hi, perfect.lo)};
  const Band above{std::max(good.lo, perfect.hi), good.hi};
  const float belowWidth = below.hi - below.lo;
  const float aboveWidth = above.hi - above.lo;
  if (belowWidth <= 0 && aboveWidth <= 0) return {1, 0};
  // For a good band of 0.5..0.75 around a perfect one of 0.6..0.7, the part below is 0.1 wide and
  // the part above 0.05, so 0.5..0.6 is returned. Equal widths choose the lower part, and {1, 0}
  // above marks an empty band.
  return belowWidth >= aboveWidth ? below : above;
}

ContentFacts ReadContentFacts(const GameContent& content) {
  // The car templates as the game builds them, in a runtime of their own.
  platform::Runtime runtime;
  runtime.log().SetEchoToStderr(false);
  std::vector<std::string> warnings;
  const game::GameAssets& assets = RegisterGameAssets(runtime, content, warnings);
  ContentFacts facts;
  facts.cars = FactsOf(assets.carsList, content.data.gameUI);
  facts.opponents = FactsOf(assets.opponentCarsList, content.data.gameUI);
  facts.launchLimits = content.data.gameUI.tachometerLimits;
  facts.perfectStartRange = content.data.gameUI.perfectStartRange;
  facts.levelCount = static_cast<int>(content.data.levels.size());
  return facts;
}

}  // namespace app::balance
