#pragma once
// Where the telemetry of each race goes when the race ends (the --telemetry file of the
// command line). The application registers one as a resource under kResourceName; without
// one the samples stay in the race scene.
#include <string_view>

#include "platform/core/Runtime.h"

namespace game {

class RaceTelemetry;

class TelemetrySink : public platform::Asset {
 public:
  static constexpr std::string_view kResourceName = "Telemetry Sink";
  // Once per race, at its end (both cars finished, or the scene left mid-race).
  virtual void WriteRace(const RaceTelemetry& race) = 0;
};

}  // namespace game
