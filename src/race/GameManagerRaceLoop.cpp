// The race frame: timers, camera framing by the distance between the cars, the leader, each
// car's arrival at its finish point, the road ahead, and the hand-over to the countdown or
// the launch ramp.
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"
#include "race/GameManager.h"
#include "race/RaceFormat.h"
#include "race/SpawnPoint.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {
constexpr float kCloseCameraDistance = 10.0f;
constexpr float kEaseStepSeconds = 0.01f;
constexpr int32_t kRoadBatch = 4;
constexpr float kRoadLookAhead = 3.0f;  // in road pieces
}  // namespace

void GameManager::OnFrame() {
  if (!playerController || !opponentController) return;
  RaceFrame();
}

void GameManager::RaceFrame() {
  VehicleController& player = *playerController;
  VehicleController& opponent = *opponentController;
  const float dt = runtime().time().deltaTime();

  if (isRated && appPause) {
    // Back from the store page the rating prompt opened.
    isRated = false;
    appPause = false;
    StartRatingPopUpAnim();
  }

  // Once the player has finished the racing screen stays as the finish left it: the results
  // take its place (ShowLastMenu) and its pause button would do nothing.
  if (gameStarted && !hasPlayerFinished) {
    if (UIHelp::Dashboard* dashboard = CurrentDashboard()) {
      UIHelp::SwitchNode(dashboard->mainObject, true);
    }
    if (UIHelp::GameUI* screen = RacingScreen()) UIHelp::SwitchNode(screen->dashboard2, false);
  }
  if (gameStarted) {
    if (!hasPlayerFinished) playerTime += dt;
    if (!hasOpponentFinished) opponentTime += dt;
    if (isGameRunning) FrameCameras();
  }

  const float pd = DistanceToFinish(player);
  const float od = DistanceToFinish(opponent);

  _firstVehicle = pd > od ? opponentController : playerController;

  if (pd <= kFinishReach && !hasPlayerFinished) {
    hasPlayerFinished = true;
    player.Finish();
    playerFinishedEvent.Invoke();
    ShowMenu(!hasOpponentFinished);
  }
  if (od <= kFinishReach && !hasOpponentFinished) {
    hasOpponentFinished = true;
    opponent.Finish();
    aiFinishedEvent.Invoke();
    WriteOpponentLine();
  }

  if (roadType == RoadType::AutoGeneration && lastRoadPart && _firstVehicle && tempCarTransform &&
      _firstVehicle->attached()) {
    if (RoadAhead() < kRoadLookAhead * roadLength) SpawnRoad(kRoadBatch);
  }

  if (gameStarted) {
    if (UIHelp::GameUI* screen = RacingScreen())
      UIHelp::SwitchNode(screen->pauseButton, !hasPlayerFinished);
    LaunchPhase(player, playerPerfectStart ? 10.0f : (playerGoodStart ? 6.0f : 0.0f));
    LaunchPhase(opponent, opponentPerfectStart ? 10.0f : 0.0f);
  } else {
    PreRaceFrame();
  }
}

platform::Vec3 GameManager::FinishPointOf(const SpawnPoint* spawnPoint) const {
  if (roadType == RoadType::SetManually) {
    return finishFlag ? finishFlag->transform().position() : platform::Vec3{};
  }
  if (spawnPoint == nullptr) return {};
  const platform::Transform& spawn = spawnPoint->transform();
  return spawn.position() + spawn.forward().Normalized() * finishFlagDistance;
}

void GameManager::WriteOpponentLine() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  auto& results = ui->inGameUI.gameOver;
  platform::Text* line =
      hasPlayerFinished ? results.secondPlayerStats.Get() : results.firstPlayerStats.Get();
  if (line == nullptr) return;
  // The same form as the player's line, the word "time" in the player's language.
  char digits[32];
  // Composed in the room made at load: the opponent may finish while the race still runs.
  ComposeResultLine(opponentLine_, opponentName, FormatGeneral(opponentTime, digits));
  line->text = opponentLine_;
}

// ---- camera framing ----

void GameManager::FrameCameras() {
  if (!playerCar || !opponentCar) return;
  const float d = platform::Distance(playerCar->position(), opponentCar->position());
  platform::TargetGroup* group = cameraTargetGroup.Get();
  const bool opponentIsMember = group != nullptr && group->FindMember(opponentCar.Get()) >= 0;
  if (d > kCloseCameraDistance) {
    if (virtualCamera1) virtualCamera1->object().SetActive(false);
    if (virtualCamera2) virtualCamera2->object().SetActive(true);
    // One fade-out at a time: a second one would start from the weight the first writes and
    // move it at the same rate, so it would change nothing.
    if (opponentIsMember && !opponentEasingOut_) StartRoutine(easeOutMember(opponentCar));
  } else {
    if (virtualCamera1) virtualCamera1->object().SetActive(true);
    if (virtualCamera2) virtualCamera2->object().SetActive(false);
    if (!opponentIsMember && canCarAdd) AddTarget(*opponentCar);
  }
}

void GameManager::AddTarget(platform::Transform& target) {
  platform::TargetGroup* group = cameraTargetGroup.Get();
  if (group == nullptr || group->FindMember(&target) >= 0) return;
  group->AddMember(target, 0.0f, opponentTargetRadius);
  StartRoutine(easeInMember(&target));
}

platform::Routine GameManager::easeInMember(platform::Handle<platform::Transform> target) {
  return EaseMember(std::move(target), 1.0f);
}

platform::Routine GameManager::easeOutMember(platform::Handle<platform::Transform> target) {
  opponentEasingOut_ = target == opponentCar;
  return EaseMember(std::move(target), 0.0f);
}

platform::Routine GameManager::EaseMember(platform::Handle<platform::Transform> target,
                                          float goal) {
  const bool easingIn = goal >= 1.0f;
  const bool opponentFade = !easingIn && target == opponentCar;
  platform::TargetGroup* group = cameraTargetGroup.Get();
  const int first = group != nullptr && target ? group->FindMember(target.Get()) : -1;
  if (first >= 0) {
    platform::TargetGroupMember member = group->members[static_cast<size_t>(first)];
    for (;;) {
      group = cameraTargetGroup.Get();
      if (group == nullptr || !target) break;
      const bool reached = easingIn ? member.weight >= goal : member.weight <= goal;
      if (reached) {
        const int index = group->FindMember(target.Get());
        if (index >= 0) group->members[static_cast<size_t>(index)].weight = goal;
        if (!easingIn) group->RemoveMember(target.Get());
        break;
      }
      member.weight = platform::mathf::MoveTowards(
          member.weight, goal, _targetEase * runtime().time().smoothDeltaTime());
      const int index = group->FindMember(target.Get());
      if (index >= 0) group->members[static_cast<size_t>(index)] = member;
      co_await platform::WaitSeconds{kEaseStepSeconds};
    }
  }
  if (opponentFade) opponentEasingOut_ = false;
}

}  // namespace game
