#pragma once
// Feeds the player's engine speed to the car's layered engine sound.
#include <string_view>

#include "platform/audio/LayeredEngineSound.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class VehicleController;

class MobileSetRPMToSlider : public platform::ComponentOf<MobileSetRPMToSlider> {
 public:
  static constexpr std::string_view kTypeName = "MobileSetRPMToSlider";

  platform::Handle<platform::LayeredEngineSound> res_mob;
  platform::Handle<platform::SceneObject> controllerObject;
  bool simulated = true;
  platform::Handle<VehicleController> vehicleController;

  void Describe(platform::Fields f) override;
  void OnStart() override;
  void OnFrame() override;

  // Slider and checkbox hooks of the engine-sound test controls; the race drives the sound
  // from the engine speed alone, so these change nothing.
  void SetRPM(float) {}
  void ReverseGearCheckbox(bool) {}
};

}  // namespace game
