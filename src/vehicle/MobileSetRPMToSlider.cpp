/*
 * Copies a car's currentRPM into its layered engine sound each frame, except for cars with ai set.
 */
#include "vehicle/MobileSetRPMToSlider.h"

#include "vehicle/VehicleController.h"

namespace game {

void MobileSetRPMToSlider::Describe(platform::Fields f) {
  f("res_mob", res_mob)("controllerObject", controllerObject)("simulated", simulated)(
      "vehicleController", vehicleController);
}

void MobileSetRPMToSlider::OnStart() {
  // Replaces a res_mob set earlier; without controllerObject that handle stays in use.
  if (controllerObject) res_mob = controllerObject->GetComponent<platform::LayeredEngineSound>();
}

void MobileSetRPMToSlider::OnFrame() {
  if (!vehicleController || vehicleController->ai || !res_mob) return;
  res_mob->currentRpm = vehicleController->currentRPM;
}

}  // namespace game
