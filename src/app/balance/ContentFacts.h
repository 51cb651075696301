#pragma once
// What the balance tool reads of the content, as the game builds it: the cars of the shop and
// the opponents with their numbers, gearboxes and dashboards, the launch gauge, the levels and
// the price lists. Needle bands are given as fractions of a gear's top speed, low to high revs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/content/GameContent.h"
#include "platform/core/Math.h"
#include "vehicle/CarHelp.h"

namespace app::balance {

// A needle band as fractions of the gear's top speed: lo <= hi.
struct Band {
  float lo = 0;
  float hi = 0;
  bool Contains(float t) const { return t >= lo && t <= hi; }
  bool Empty() const { return hi < lo; }
};

// A needle angle and the fraction of full scale it stands for, on a gauge with these limits
// (at rest at limits.y, full scale at limits.x).
float AngleAt(platform::Vec2 limits, float fraction);
float FractionAt(platform::Vec2 limits, float angle);
// An angle band (bounds in either order) as a fraction band, clipped to the gauge's 0..1.
Band FractionBand(platform::Vec2 limits, platform::Vec2 angles);

struct CarFacts {
  std::string carId;
  std::string name;
  int32_t price = 0;
  int32_t level = 1;
  game::CarHelp::CarInfo stock;
  std::vector<int32_t> gearTops;
  platform::Vec2 tachometerLimits{};   // of the car's dashboard
  platform::Vec2 perfectShiftRange{};  // of the car's dashboard

  int gears() const { return static_cast<int>(gearTops.size()); }
  // Where this mode's up-shifts by the driver count (robotic: the release band); automatic
  // shifts by itself in the perfect band.
  Band ShiftBand(int mode) const;
  Band PerfectBand() const;
};

struct ContentFacts {
  std::vector<CarFacts> cars;
  std::vector<CarFacts> opponents;
  platform::Vec2 launchLimits{};       // the launch gauge
  platform::Vec2 perfectStartRange{};  // and its perfect-start band
  int levelCount = 0;

  Band PerfectStartBand() const;
  Band GoodStartBand() const;  // the good band less the perfect one (may be empty)
};

ContentFacts ReadContentFacts(const GameContent& content);

}  // namespace app::balance
