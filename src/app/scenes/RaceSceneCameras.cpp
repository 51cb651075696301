#include "app/scenes/RaceSceneCameras.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"
#include "race/GameManager.h"

namespace app {

namespace {

platform::VirtualCamera& RaceCamera(platform::Scene& scene, std::string name,
                                    platform::TargetGroup& group, platform::Vec3 offset,
                                    float fieldOfView, const RaceCameras& shots, int32_t priority) {
  auto& camera = scene.CreateObject(std::move(name)).AddComponent<platform::VirtualCamera>();
  camera.follow = &group.transform();
  camera.lookAt = &group.transform();
  camera.lookAtOffset = shots.aimOffset;
  camera.followOffset = offset;
  camera.offsetInTargetSpace = false;
  camera.fieldOfView = fieldOfView;
  // Backs off where the window is too narrow for both cars.
  camera.frameGroup = &group;
  camera.framePadding = shots.framePadding;
  camera.priority = priority;
  return camera;
}

// A move of an animated camera rig while its bool parameter is set.
void AddCameraMove(platform::Animator& animator, std::string parameter, platform::Vec3 from,
                   platform::Vec3 to, float seconds) {
  platform::AnimatorMotion move;
  move.parameter = std::move(parameter);
  move.fromPosition = from;
  move.toPosition = to;
  move.duration = seconds;
  // The parameter exists from the start, so switching it during the race adds nothing.
  animator.SetBool(move.parameter, false);
  animator.motions.push_back(move);
}

}  // namespace

void AddRaceCameras(platform::Scene& scene, game::GameManager& gm, const RaceCameras& shots) {
  // Cameras: the main camera follows the live virtual camera; the two race cameras frame the
  // target group, the start-line rig runs its animation from the countdown.
  platform::SceneObject& mainCamera = scene.CreateObject("Main Camera");
  mainCamera.SetTag(std::string(platform::Camera::kMainTag));
  auto& eye = mainCamera.AddComponent<platform::Camera>();
  // A clear day: the strip fades into the haze a few hundred metres out.
  eye.backgroundColor = platform::Color::Bytes(72, 132, 206);
  eye.farClipPlane = 650;
  gm.mainCamera = &eye;
  auto& group = scene.CreateObject("TargetGroup1").AddComponent<platform::TargetGroup>();
  gm.playerTargetRadius = shots.playerRadius;
  gm.opponentTargetRadius = shots.opponentRadius;
  gm.virtualCamera1 = &RaceCamera(scene, "Virtual Camera 1", group, shots.closeOffset,
                                  shots.closeFieldOfView, shots, 10);
  gm.virtualCamera2 = &RaceCamera(scene, "Virtual Camera 2", group, shots.apartOffset,
                                  shots.apartFieldOfView, shots, 10);
  // The start-line rig: behind the player's car with the light tree in view; "CA1" (the
  // countdown) moves it in towards the line.
  platform::SceneObject& rig = scene.CreateObject("Start Camera Rig");
  rig.transform().SetPosition(shots.startPosition);
  auto& rigMove = rig.AddComponent<platform::Animator>();
  AddCameraMove(rigMove, "CA1", shots.startPosition, shots.startEndPosition,
                shots.startMoveSeconds);
  gm.virtualCamera3 = &rigMove;
  auto& rigCamera = rig.AddComponent<platform::VirtualCamera>();
  rigCamera.lookAt = &group.transform();
  rigCamera.fieldOfView = shots.startFieldOfView;
  rigCamera.priority = 20;
  rig.SetActive(false);
  // The finish view: switched on by the player's finish sensor, which points it at the
  // player's car (beside and ahead of it, looking back); "Main_CA" swings it round the car.
  platform::SceneObject& finishRig = scene.CreateObject("Virtual Camera 4");
  auto& finishMove = finishRig.AddComponent<platform::Animator>();
  AddCameraMove(finishMove, "Main_CA", {}, shots.finishMove, shots.finishMoveSeconds);
  auto& finishCamera = finishRig.AddComponent<platform::VirtualCamera>();
  finishCamera.lookAt = &group.transform();
  finishCamera.followOffset = shots.finishOffset;
  finishCamera.fieldOfView = shots.finishFieldOfView;
  finishCamera.priority = 30;
  finishRig.SetActive(false);
}

}  // namespace app
