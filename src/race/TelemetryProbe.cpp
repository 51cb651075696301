/*
 * Feeds one car's physics steps and up-shifts to the race telemetry, by a listener and by
 * OnFixedStep.
 */
#include "race/TelemetryProbe.h"

#include "platform/core/SceneObject.h"

namespace game {

TelemetryProbe& TelemetryProbe::Attach(VehicleController& vehicle, RaceTelemetry& telemetry,
                                       RaceTelemetry::Car car) {
  auto& probe = vehicle.object().AddComponent<TelemetryProbe>();
  probe.telemetry = &telemetry;
  probe.vehicle = &vehicle;
  probe.car = car;
  // Registered after the fields are set; the handle is tested again at each shift.
  vehicle.upShifted.AddListener(
      [self = platform::Handle<TelemetryProbe>(&probe)](const VehicleController::UpShift& shift) {
        if (self && self->telemetry) self->telemetry->UpShift(self->car, shift);
      });
  return probe;
}

void TelemetryProbe::OnFixedStep() {
  if (telemetry && vehicle) telemetry->Sample(car, *vehicle);
}

}  // namespace game
