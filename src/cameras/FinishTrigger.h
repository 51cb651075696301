#pragma once
// The trigger each car carries: when the player's car crosses the finish line it hands the
// race cameras over to the finish view, fades the engine out and switches off the police
// lights of a police car.
#include <string_view>

#include "cameras/PoliceLights.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/view/Animator.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"

namespace game {

class RaceControl;
class VehicleController;

class FinishTrigger : public platform::ComponentOf<FinishTrigger> {
 public:
  static constexpr std::string_view kTypeName = "FinishTrigger";
  // The race scene's objects the trigger finds by name when it starts.
  static constexpr std::string_view kVirtualCamera1 = "Virtual Camera 1";
  static constexpr std::string_view kVirtualCamera2 = "Virtual Camera 2";
  static constexpr std::string_view kVirtualCamera4 = "Virtual Camera 4";
  static constexpr std::string_view kTargetGroup = "TargetGroup1";
  static constexpr std::string_view kGameManager = "Game Manager";
  static constexpr std::string_view kFinishTag = "Finish";
  static constexpr std::string_view kPoliceCarId = "police";
  static constexpr std::string_view kFinishMove = "Main_CA";

  platform::Handle<VehicleController> vehicleController;
  platform::Handle<RaceControl> gameManager;  // the race controller
  platform::Handle<platform::VirtualCamera> virtualCamera1;
  platform::Handle<platform::VirtualCamera> virtualCamera2;
  platform::Handle<platform::Animator> virtualCamera4;
  platform::Handle<platform::TargetGroup> cameraTargetGroup;
  platform::Handle<PoliceLights> policeLights;

  void Describe(platform::Fields f) override;
  void OnStart() override;
  void OnTriggerEnter(platform::SceneObject& other) override;

 private:
  bool IsPoliceCar() const;
  void SwitchToFinishCamera();
};

}  // namespace game
