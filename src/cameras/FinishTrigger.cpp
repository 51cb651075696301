#include "cameras/FinishTrigger.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "vehicle/RaceControl.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

// The race cameras are switched on and off during the race, so they are found whether or
// not they are live at the moment.
platform::SceneObject* FindSceneObject(platform::Runtime& runtime, std::string_view name) {
  if (auto* o = runtime.activeScene().FindIncludingInactive(name)) return o;
  return runtime.survivors().FindIncludingInactive(name);
}

template <class T>
T* FindOn(platform::Runtime& runtime, std::string_view name) {
  platform::SceneObject* o = FindSceneObject(runtime, name);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void FinishTrigger::Describe(platform::Fields f) {
  f("vehicleController", vehicleController)("gameManager", gameManager)(
      "virtualCamera1", virtualCamera1)("virtualCamera2", virtualCamera2)(
      "virtualCamera4", virtualCamera4)("cameraTargetGroup", cameraTargetGroup)("policeLights",
                                                                                policeLights);
}

// The look-ups run in this order and stop at the first one that fails, leaving the rest
// unset: a scene without the race cameras has no finish view to switch to.
void FinishTrigger::OnStart() {
  platform::Runtime& rt = runtime();
  virtualCamera1 = FindOn<platform::VirtualCamera>(rt, kVirtualCamera1);
  if (!virtualCamera1) return;
  virtualCamera2 = FindOn<platform::VirtualCamera>(rt, kVirtualCamera2);
  if (!virtualCamera2) return;
  virtualCamera4 = FindOn<platform::Animator>(rt, kVirtualCamera4);
  if (!virtualCamera4) return;
  cameraTargetGroup = FindOn<platform::TargetGroup>(rt, kTargetGroup);
  if (!cameraTargetGroup) return;
  gameManager = FindOn<RaceControl>(rt, kGameManager);
  if (!gameManager) return;
  if (IsPoliceCar()) {
    // The lights of this trigger's own car: when both sides drive the police car, each
    // trigger switches off its own car's lights only.
    policeLights = object().GetComponentInParent<PoliceLights>();
    if (!policeLights)
      policeLights = vehicleController->object().GetComponentInChildren<PoliceLights>(true);
  }
}

void FinishTrigger::OnTriggerEnter(platform::SceneObject& other) {
  if (!other.CompareTag(kFinishTag)) return;
  if (IsPoliceCar() && policeLights) policeLights->activeLight = false;
  if (!vehicleController || !vehicleController->object().CompareTag("Player")) return;

  RaceControl* gm = gameManager.Get();
  if (gm != nullptr) {
    gm->canCarAdd = false;
    gm->isGameRunning = false;
  }
  StartRoutine(vehicleController->FadeOut());
  if (gm != nullptr && cameraTargetGroup && gm->opponentCar &&
      cameraTargetGroup->FindMember(gm->opponentCar.Get()) >= 0) {
    cameraTargetGroup->RemoveMember(gm->opponentCar.Get());
  }
  SwitchToFinishCamera();
  runtime().log().Info("Entered");
}

void FinishTrigger::SwitchToFinishCamera() {
  if (virtualCamera4) {
    virtualCamera4->object().SetActive(true);
    if (auto* finishView = virtualCamera4->object().GetComponent<platform::VirtualCamera>()) {
      RaceControl* gm = gameManager.Get();
      if (gm != nullptr && gm->playerCar) {
        finishView->follow = gm->playerCar;
        finishView->lookAt = gm->playerCar;
      }
    }
  }
  if (virtualCamera2) virtualCamera2->object().SetActive(false);
  if (virtualCamera1) virtualCamera1->object().SetActive(false);
  if (virtualCamera4) virtualCamera4->SetBool(kFinishMove, true);
}

bool FinishTrigger::IsPoliceCar() const {
  return vehicleController && vehicleController->carId == kPoliceCarId;
}

}  // namespace game
