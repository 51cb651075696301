#pragma once
// Sits on a car's object after its car component, so that its physics step runs right after
// the car's own: it hands the car's state of that step and each of its up-shifts to the
// race's telemetry.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "race/RaceTelemetry.h"

namespace game {

class TelemetryProbe : public platform::ComponentOf<TelemetryProbe> {
 public:
  static constexpr std::string_view kTypeName = "TelemetryProbe";

  platform::Handle<RaceTelemetry> telemetry;
  platform::Handle<VehicleController> vehicle;
  RaceTelemetry::Car car = RaceTelemetry::kPlayer;

  // Puts a probe on the car's object and listens to the car's up-shifts.
  static TelemetryProbe& Attach(VehicleController& vehicle, RaceTelemetry& telemetry,
                                RaceTelemetry::Car car);

  void OnFixedStep() override;
};

}  // namespace game
