#include "vehicle/VehicleController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "audio_text/LocalizationManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/view/ViewModule.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/CameraShakeManager.h"
#include "vehicle/CarShowroom.h"
#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"

namespace game {

using platform::Vec3;
namespace mathf = platform::mathf;

namespace {

// The menu controller sits in the menu scene only; a car there is a display model.
bool SceneHoldsMenuController(const platform::Scene& scene) {
  // A scene's thousands of components are of a few dozen types: each type is asked once
  // (asking is a search of the type information). The types asked are kept in a small open
  // table keyed by their address, so telling a known type costs a probe or two.
  constexpr size_t kSlots = 256;
  std::array<const std::type_info*, kSlots> otherTypes{};
  size_t known = 0;
  for (const auto& object : scene.objects()) {
    for (const auto& component : object->components()) {
      if (!component->IsAlive()) continue;
      const std::type_info* type = &typeid(*component);
      size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
      while (otherTypes[slot] != nullptr && otherTypes[slot] != type) slot = (slot + 1) % kSlots;
      if (otherTypes[slot] == type) continue;
      if (dynamic_cast<const CarShowroom*>(component.get()) != nullptr) return true;
      // Kept at most half full, so a probe always ends; beyond that types are asked again.
      if (known < kSlots / 2) {
        otherTypes[slot] = type;
        ++known;
      }
    }
  }
  return false;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::VehicleController(const VehicleController&) = default;
VehicleController::~VehicleController() = default;

void VehicleController::Describe(platform::Fields f) {
  f("carInfo", carInfo)("gameManager", gameManager)("autoGearEnable", autoGearEnable)(
      "rotationPart", rotationPart)("wheels", wheels)("wheelsRotationAxis", wheelsRotationAxis)(
      "gears", gears)("uiManagerAsset", uiManagerAsset)("bodyRotationSpeed", bodyRotationSpeed)(
      "drivingRotation", drivingRotation)("brakingRotation", brakingRotation)(
      "rotationOffset", rotationOffset)("defaultEngineVolume", defaultEngineVolume)(
      "targetEngineVolume", targetEngineVolume)("maxTransferSpeed", maxTransferSpeed)(
      "currentNitro", currentNitro)("currentTacho", currentTacho)("currentTacho2", currentTacho2)(
      "currentSpeed", currentSpeed)("startNitroTimeout", startNitroTimeout)(
      "selectedDashboard", selectedDashboard)("currentTransmission", currentTransmission)(
      "predictedTransmission", predictedTransmission)("currentInspectorTab", currentInspectorTab)(
      "isNitro", isNitro)("isFinished", isFinished)("ai", ai)("multiplayerCar", multiplayerCar)(
      "startDriving", startDriving)("firstInstance", firstInstance)("carId", carId)(
      "desiredRotation", desiredRotation)("defaultBodyRotation", defaultBodyRotation)(
      "drivingDirection", drivingDirection)("carImage", carImage)(
      "switchGearAudioSource", switchGearAudioSource)("engineAudioSource", engineAudioSource)(
      "nitroAudioSource", nitroAudioSource)("switchGearAudioClip", switchGearAudioClip)(
      "nitroAudioClip", nitroAudioClip)("elapsed", elapsed)("speedInLastFrame", speedInLastFrame)(
      "estimatedSpeed", estimatedSpeed)("currentAcceleration", currentAcceleration)(
      "switchGearBodyRotation", switchGearBodyRotation)("currentAngle", currentAngle)(
      "nitroCounterTime", nitroCounterTime)("lowerEngineSoundTimer", lowerEngineSoundTimer)(
      "correctPositionTimeout", correctPositionTimeout)("networkSpeed", networkSpeed)(
      "networkBodyRotation", networkBodyRotation)("brakePower", brakePower)(
      "randomNitroChance", randomNitroChance)("isMenu", isMenu)(
      "lowerEngineSound", lowerEngineSound)("totalTime", totalTime)("currentRPM", currentRPM)(
      "forcedStop", forcedStop)("impulseSource", impulseSource)(
      "particleSystemShift1", particleSystemShift1)("particleSystemShift2", particleSystemShift2)(
      "speedLinesParticle", speedLinesParticle);
}

// ---- start-up ----

void VehicleController::OnCreate() {
  impulseSource = object().GetComponent<platform::ImpulseSource>();
  view_ = runtime().module<platform::ViewModule>();
}

void VehicleController::OnStart() {
  forcedStop = false;
  // Cars are moved by setting their position, never by physics.
  if (auto* body = object().GetComponent<platform::RigidBody>()) runtime().Destroy(*body);
  if (auto* box = object().GetComponent<platform::BoxCollider>()) runtime().Destroy(*box);
  if (SceneHoldsMenuController(object().scene())) {
    isMenu = true;
    return;
  }
  currentTransmission = 0;
  currentNitro = static_cast<float>(carInfo.nitroTime);
  if (!gears.empty()) maxTransferSpeed = static_cast<float>(gears.front().maxTransferSpeed);
  if (switchGearAudioSource && switchGearAudioClip) {
    switchGearAudioSource->clip = switchGearAudioClip;
  }
  if (platform::AudioSource* engine = engineAudioSource.Get()) {
    defaultEngineVolume = engine->volume;
    engine->volume = defaultEngineVolume * 0.5f;
    engine->Play();
    // A larger number is a lower priority: the player's engine yields to the other sounds.
    if (!ai) engine->priority += 50;
  }
  if (nitroAudioSource && nitroAudioClip) nitroAudioSource->clip = nitroAudioClip;
  if (rotationPart) defaultBodyRotation = rotationPart->localEulerAngles();
}

// ---- the physics step ----

bool VehicleController::RaceStarted() const {
  const RaceControl* gm = gameManager.Get();
  return gm != nullptr && gm->gameStarted;
}

bool VehicleController::RacePaused() const {
  const RaceControl* gm = gameManager.Get();
  return gm != nullptr && gm->pause;
}

bool VehicleController::Rolling() const {
  if (startDriving) return true;
  const RaceControl* gm = gameManager.Get();
  if (gm == nullptr) return false;
  if (!ai) return gm->playerPerfectStart || gm->playerGoodStart;
  return multiplayerCar || gm->opponentPerfectStart;
}

void VehicleController::SpinWheels() {
  if (!gameManager || RacePaused() || !RaceStarted() || !Rolling()) return;
  // The wheels turn for the eye only.
  if (view_ != nullptr && !view_->sceneDrawn()) return;
  const platform::Transform& root = transform();
  Vec3 axis{};
  switch (wheelsRotationAxis) {
    case CarHelp::BodyRotationAxis::X:
      axis = root.right();
      break;
    case CarHelp::BodyRotationAxis::Y:
      axis = root.forward();
      break;
    case CarHelp::BodyRotationAxis::Z:
      axis = root.up();
      break;
  }
  const Vec3 turn = axis * (currentSpeed * 0.3f);
  for (auto& wheel : wheels) {
    if (wheel) wheel->Rotate(turn);
  }
}

void VehicleController::Move(float distancePerSpeed, float dt) {
  transform().Translate(drivingDirection * (currentSpeed * distancePerSpeed * dt));
}

void VehicleController::OnFixedStep() {
  if (isMenu) return;
  const float dt = runtime().time().deltaTime();

  elapsed += dt * bodyRotationSpeed;
  if (lowerEngineSound) {
    lowerEngineSoundTimer += dt;
    if (lowerEngineSoundTimer > 0.7f) lowerEngineSound = false;
  }
  if (dt > 0) currentAcceleration = (currentSpeed - speedInLastFrame) / dt;
  speedInLastFrame = currentSpeed;

  SpinWheels();

  if (!multiplayerCar) {
    CalculateTachometerArrowAngle(maxTransferSpeed, currentSpeed);
    if (!RaceStarted()) CalculateTachometerArrowAngle2(maxTransferSpeed, currentSpeed);
  }

  // Written so that a speed that is not a number also comes back to 0.
  if (!(currentSpeed >= 0)) {
    currentSpeed = 0;
  } else if (currentSpeed >= static_cast<float>(carInfo.MaxSpeed)) {
    currentSpeed = static_cast<float>(carInfo.MaxSpeed);
  }

  if (ai) {
    if (!multiplayerCar && (!RaceStarted() || RacePaused())) return;
    const RaceControl* gm = gameManager.Get();
    if (startDriving || (gm != nullptr && gm->opponentPerfectStart)) {
      Move(kOpponentDistancePerSpeed, dt);
    }
    if (startDriving && !multiplayerCar) Driving();
    return;
  }

  // The nitro gauge drains where the charge burns (Driving), so the two empty together.
  if (!isNitro) {
    // Speed lines from three quarters of the top speed on.
    SetSpeedLines(currentSpeed >= static_cast<float>(carInfo.MaxSpeed) / 100.0f * 75.0f);
  }

  if (!RaceStarted()) {
    // Revving on the launch gauge: the car stands still, the needle decides the launch.
    const RaceControl* gm = gameManager.Get();
    if (gm != nullptr && gm->pressGas2) {
      currentTransmission = 0;
      currentSpeed = std::min(currentSpeed + 25.0f * dt, maxTransferSpeed);
    } else {
      currentSpeed = std::max(currentSpeed - 10.0f * dt, 0.0f);
    }
    return;
  }

  if (Rolling()) Move(kPlayerDistancePerSpeed, dt);
  if (!startDriving) return;  // the race controller still ramps the launch speed
  if (RacePaused()) return;
  RunModeStep();
}

void VehicleController::RunModeStep() {
  const RaceControl* gm = gameManager.Get();
  const bool gas = gm != nullptr && gm->pressGas;
  switch (GameModes::selectedMode) {
    case GameModes::MANUAL:
      ShowSpeedometerSpeed(currentSpeed);
      Driving();
      break;
    case GameModes::ROBOTIC:
      ShowSpeedometerSpeed(currentSpeed);
      if (gas) {
        autoGearEnable = true;
        Driving();
      } else if (autoGearEnable) {
        RoboticReleaseShift();  // and nothing else in this step
      } else {
        StopDriving();
      }
      break;
    case GameModes::AUTOMATIC:
      ShowSpeedometerSpeed(currentSpeed);
      if (gas) {
        Driving();
        const UIHelp::Dashboard* dashboard = gm->CurrentDashboard();
        if (dashboard != nullptr &&
            GameHelp::IsBetween(currentTacho, dashboard->perfectShiftRange.x,
                                dashboard->perfectShiftRange.y)) {
          NextTransmission();
        }
      } else {
        StopDriving();
      }
      break;
    default:
      break;
  }
}

void VehicleController::OnFrame() {
  if (isMenu || !ai || !multiplayerCar) return;
  if (isFinished) {
    StopDriving();
  } else {
    currentSpeed = networkSpeed;
  }
}

// ---- drive model ----

void VehicleController::Driving() {
  const float dt = runtime().time().deltaTime();
  if (currentNitro > 0) {
    if (isNitro) {
      currentNitro -= dt;
      if (!ai) ShowNitroArrowAngle();
    }
  } else if (isNitro) {
    EndSpentNitro();
  }

  if (isFinished) {
    StopDriving();
    return;
  }

  // A fixed change per physics step, deliberately not scaled by the step length.
  const float gain = CarHelp::SpeedGainPerStep(carInfo, currentTransmission, isNitro);
  const float t = maxTransferSpeed;
  const float v = currentSpeed;
  if (isNitro) {
    // No clamp to the gear's top speed: under nitro the speed hovers around it.
    currentSpeed = v > t ? v - gain : v + gain;
  } else if (v <= t) {
    currentSpeed = std::min(v + gain, t);
  } else {
    // Above the gear's top speed (after a down-shift or a spent nitro) the car bleeds speed.
    currentSpeed = v - 0.035f * static_cast<float>(20 - currentTransmission);
  }

  if (ai && !multiplayerCar) {
    CheckNextGear();
    DrawOpponentNitro();
  }
}

void VehicleController::EndSpentNitro() {
  isNitro = false;
  if (RaceControl* gm = gameManager.Get()) gm->endNitroEvent.Invoke();
  SetSpeedLines(false);
  SetFlames(0.41f, 0.2f);
  StopNitroSound();
}

void VehicleController::DrawOpponentNitro() {
  nitroCounterTime += runtime().time().deltaTime();
  if (nitroCounterTime >= startNitroTimeout) {
    nitroCounterTime = 0;
    RandomNitroChance();
  }
}

void VehicleController::RandomNitroChance() {
  // The opponent's nitro comes unannounced: no event, no sound, no flames.
  if (runtime().random().Range(0, 100) > randomNitroChance) isNitro = true;
}

void VehicleController::StopDriving() {
  StopNitroSound();
  if (currentSpeed > 0) currentSpeed -= 5.0f * runtime().time().deltaTime();
}

void VehicleController::EnableNitro() {
  if (isFinished) return;
  isNitro = true;
  if (!ai) {
    if (RaceControl* gm = gameManager.Get()) gm->startNitroEvent.Invoke();
    SetSpeedLines(true);
    SetFlames(1.0f, 0.3f);
  }
  if (nitroAudioSource) nitroAudioSource->Play();
}

void VehicleController::Finish() {
  isFinished = true;
  StopAllRoutines();
  if (engineAudioSource && !multiplayerCar) {
    forcedStop = true;
    StartRoutine(ReduceEngineSound());
  }
}

void VehicleController::CalculateNitro() { currentNitro -= runtime().time().deltaTime(); }

void VehicleController::DrivingRotation() {}

void VehicleController::SetSpeedLines(bool playing) {
  platform::ParticleSystem* lines = speedLinesParticle.Get();
  if (lines == nullptr) return;
  if (playing) {
    lines->Play();
  } else {
    lines->Stop();
  }
}

void VehicleController::SetFlames(float startLifetime, float startSize) {
  for (auto* flame : {particleSystemShift1.Get(), particleSystemShift2.Get()}) {
    if (flame == nullptr) continue;
    flame->startLifetime = startLifetime;
    flame->startSize = startSize;
  }
}

void VehicleController::StopNitroSound() {
  if (nitroAudioSource) nitroAudioSource->Stop();
}

// ---- shifting ----

void VehicleController::ApplyGear() {
  if (currentTransmission < 0 || static_cast<size_t>(currentTransmission) >= gears.size()) return;
  const CarHelp::Gear& gear = gears[static_cast<size_t>(currentTransmission)];
  CarHelp::CalculateTransferValues(gear, maxTransferSpeed);
  if (engineAudioSource && gear.specificEngineSound) {
    engineAudioSource->clip = gear.specificEngineSound;
  }
}

void VehicleController::NextTransmission() {
  const int lastGear = static_cast<int>(gears.size()) - 1;
  if (currentTransmission >= lastGear ||
      currentSpeed > static_cast<float>(carInfo.MaxSpeed) - 5.0f) {
    return;
  }
  // After the finish the gearbox is done; and a shift is judged on the needle of the last
  // physics step, so a second tap before the next step would be judged on the same needle.
  const float step = runtime().time().fixedTime();
  if (isFinished || step == lastUpShiftStep_) return;
  lastUpShiftStep_ = step;
  // currentTacho is still the needle of the gear just left: the shift is judged on it.
  const UpShift shift{currentTransmission + 1, currentSpeed, currentTacho, false};
  if (!ai && switchGearAudioSource) switchGearAudioSource->Play();
  lowerEngineSoundTimer = 0;
  lowerEngineSound = true;
  currentTransmission += 1;

  RaceControl* gm = gameManager.Get();
  if (!ai) {
    if (gm != nullptr) gm->shiftUpEvent.Invoke();
    if (CameraShakeManager* shake = CameraShakeManager::instance.Get()) {
      shake->CameraShake(impulseSource.Get());
    }
    if (!isNitro) SetSpeedLines(true);
  }
  ApplyGear();

  UpShift judged = shift;
  if (ai) {
    judged.perfect = boostedShift_;
  } else if (gm != nullptr) {
    judged.perfect = ShowGearAndJudgeShift(*gm);
  }
  upShifted.Invoke(judged);
}

bool VehicleController::ShowGearAndJudgeShift(RaceControl& gm) {
  UIHelp::Dashboard* dashboard = gm.CurrentDashboard();
  if (dashboard == nullptr || !dashboard->currentGearText) return false;
  ShowGearReadOut();

  if (!GameHelp::IsBetween(currentTacho, dashboard->perfectShiftRange.x,
                           dashboard->perfectShiftRange.y)) {
    return false;
  }
  gm.perfectShifts += 1;
  gm.perfectShiftEvent.Invoke();
  targetEngineVolume = 2.0f * defaultEngineVolume;
  StopAllRoutines();
  StartRoutine(AddSpeedAfterPerfectShift());
  if (UIHelp::GameUI* screen = gm.RacingScreen()) ShowPerfectShiftNotice(*screen);
  return true;
}

void VehicleController::ShowPerfectShiftNotice(UIHelp::GameUI& screen) {
  platform::Text* popUp = screen.gamePopUp.Get();
  if (popUp == nullptr) return;
  UIHelp::EnableAllParents(&popUp->object());
  popUp->text = LocalizationManager::Localized("perfect_shift");
  // Each notice brings its own hide; an earlier one still hides a later notice on time.
  Invoke("StopGamePopup", 2.0f, &VehicleController::StopGamePopup);
}

void VehicleController::PreviousTransmission() {
  if (isFinished) return;
  RaceControl* gm = gameManager.Get();
  if (currentTransmission > 0) {
    currentTransmission -= 1;
    if (!ai) {
      if (switchGearAudioSource) switchGearAudioSource->Play();
      if (gm != nullptr) gm->shiftDownEvent.Invoke();
    }
  }
  ApplyGear();
  if (!ai) ShowGearReadOut();
}

void VehicleController::ShowGearReadOut() {
  RaceControl* gm = gameManager.Get();
  UIHelp::Dashboard* dashboard = gm != nullptr ? gm->CurrentDashboard() : nullptr;
  if (dashboard == nullptr || !dashboard->currentGearText) return;
  char digits[12];
  const auto written = std::to_chars(digits, digits + sizeof digits, currentTransmission + 1);
  dashboard->currentGearText->text.assign(digits, written.ptr);
}

void VehicleController::CheckNextGear() {
  const int lastGear = static_cast<int>(gears.size()) - 1;
  if (currentTransmission >= lastGear ||
      currentSpeed > static_cast<float>(carInfo.MaxSpeed) - 5.0f) {
    return;
  }
  const RaceControl* gm = gameManager.Get();
  if (gm == nullptr) return;
  const float angle = CarHelp::GetArrowAngle(maxTransferSpeed, currentSpeed, *gm);
  const UIHelp::Dashboard* dashboard = gm->CurrentDashboard();
  const float fullScale =
      dashboard != nullptr ? dashboard->tachometerLimits.x : UIHelp::Dashboard{}.tachometerLimits.x;
  if (std::fabs(angle - fullScale) >= 20.0f) return;
  // Half of the opponent's shifts are perfect and boosted; they are never counted.
  boostedShift_ = runtime().random().Range(0, 2) == 1;
  if (boostedShift_) {
    StopAllRoutines();
    targetEngineVolume = 2.0f * defaultEngineVolume;
    StartRoutine(AddSpeedAfterPerfectShift());
  }
  NextTransmission();
  boostedShift_ = false;
}

void VehicleController::RoboticReleaseShift() {
  autoGearEnable = false;
  RaceControl* gm = gameManager.Get();
  if (gm == nullptr) return;
  if (const UIHelp::Dashboard* dashboard = gm->CurrentDashboard()) {
    const platform::Vec2 band = CarHelp::RoboticReleaseBand(dashboard->perfectShiftRange);
    if (GameHelp::IsBetween(currentTacho, band.x, band.y)) NextTransmission();
  }
  gm->ShowGearText();
  // The routines stop 2.01 s after the latest release: an earlier release's pending stop
  // would cut short the boost of a perfect shift made since.
  CancelInvoke("StopAllRoutines");
  Invoke("StopAllRoutines", 2.01f, [this] { StopAllRoutines(); });
}

void VehicleController::StopGamePopup() {
  const RaceControl* gm = gameManager.Get();
  if (gm == nullptr) return;
  if (const UIHelp::GameUI* screen = gm->RacingScreen()) {
    UIHelp::SwitchNode(screen->gamePopUp, false);
  }
}

platform::Routine VehicleController::AddSpeedAfterPerfectShift() {
  const float target = currentSpeed * (ai ? 1.12f : 1.1f);
  const float rate = ai ? 4.0f : 3.0f;
  switchGearBodyRotation = drivingRotation * -0.5f;
  StartRoutine(AddRotationAfterPerfectShift());
  while (true) {
    // The pull closes the same share of the gap per second at any frame rate, and the boost
    // ends once the speed has reached the target: the drive model carrying the car past it
    // (nitro, a long frame) must not turn the boost into a brake.
    const float ft = runtime().time().deltaTime();
    if (currentSpeed < target)
      currentSpeed += (target - currentSpeed) * (1.0f - std::exp(-rate * ft));
    if (std::fabs(currentSpeed - target) < 0.5f || currentSpeed >= target) {
      runtime().log().Info("Stop Perfect Shift");
      co_return;
    }
    co_await platform::NextFrame{};
  }
}

platform::Routine VehicleController::AddRotationAfterPerfectShift() {
  co_await platform::WaitSeconds{1.0f};
  targetEngineVolume = defaultEngineVolume;
  switchGearBodyRotation = 0;
}

// ---- gauges ----

float VehicleController::EngineSpeed(float speed, float topSpeed, float cap) const {
  // A gear without a top speed has no engine speed (the formula would divide by zero).
  if (!(topSpeed > 0)) return 0;
  const float held = speed > 0 ? std::min(speed, topSpeed) : 0.0f;  // also a speed not a number
  const float rpm = (held * 14.0f / topSpeed + 0.0f) * 520.0f;
  return mathf::Clamp(rpm, 0.0f, cap);
}

void VehicleController::FollowNeedleSpeed(float currentSpeed, float dt) {
  // Near the top speed the needle keeps creeping towards and past the gear's end.
  if (currentSpeed < static_cast<float>(carInfo.MaxSpeed) - 5.0f) {
    estimatedSpeed = currentSpeed;
  } else {
    estimatedSpeed += 10.0f * dt;
  }
}

float VehicleController::ShownNeedleAngle(float angle, float maxTransferSpeed) {
  // At the limiter the needle shakes.
  return estimatedSpeed < maxTransferSpeed ? angle : angle - runtime().random().Range(-1.0f, 2.0f);
}

void VehicleController::CalculateTachometerArrowAngle(float maxTransferSpeed, float currentSpeed) {
  FollowNeedleSpeed(currentSpeed, runtime().time().deltaTime());

  RaceControl* gm = gameManager.Get();
  UIHelp::Dashboard* dashboard = gm != nullptr ? gm->CurrentDashboard() : nullptr;
  const platform::Vec2 limits =
      dashboard != nullptr ? dashboard->tachometerLimits : UIHelp::Dashboard{}.tachometerLimits;
  const float angle = CarHelp::NeedleAngle(estimatedSpeed, maxTransferSpeed, limits);

  if (!ai && dashboard != nullptr && dashboard->tachometerArrow) {
    dashboard->tachometerArrow->transform().SetLocalEulerAngles(
        {0, 0, ShownNeedleAngle(angle, maxTransferSpeed)});
    // The light reads the angle of the previous step, so it lags the needle by one step. It
    // shows the band that shifts: in the robotic mode, where a release shifts.
    const platform::Vec2 band = GameModes::selectedMode == GameModes::ROBOTIC
                                    ? CarHelp::RoboticReleaseBand(dashboard->perfectShiftRange)
                                    : dashboard->perfectShiftRange;
    const bool inBand =
        currentTransmission < 5 && GameHelp::IsBetween(currentTacho, band.x, band.y);
    UIHelp::SwitchNode(dashboard->blinkLightAnim, inBand);
    if (platform::Image* bar = dashboard->tachoProgressBar.Get())
      bar->SetFillAmount(CarHelp::NeedleFraction(estimatedSpeed, maxTransferSpeed));
  }

  currentTacho = CarHelp::WrapAngle(angle);

  if (!ai && !forcedStop) currentRPM = EngineSpeedInGear(currentSpeed, maxTransferSpeed);

  if (!RaceStarted() || isFinished) return;
  CarHelp::CalculatePredictedTransmission(gears, this->currentSpeed, predictedTransmission);
  EngineSoundStep(currentTacho, limits.x);
}

void VehicleController::CalculateTachometerArrowAngle2(float maxTransferSpeed, float currentSpeed) {
  FollowNeedleSpeed(currentSpeed, runtime().time().deltaTime());

  RaceControl* gm = gameManager.Get();
  UIHelp::GameUI* screen = gm != nullptr ? gm->RacingScreen() : nullptr;
  const platform::Vec2 limits =
      screen != nullptr ? screen->tachometerLimits : UIHelp::GameUI{}.tachometerLimits;
  const float angle = CarHelp::NeedleAngle(estimatedSpeed, maxTransferSpeed, limits);

  if (!ai && screen != nullptr && screen->tachometerArrow2) {
    screen->tachometerArrow2->transform().SetLocalEulerAngles(
        {0, 0, ShownNeedleAngle(angle, maxTransferSpeed)});
    UIHelp::SwitchNode(screen->blinkLightAnim2,
                       GameHelp::IsBetween(currentTacho2, screen->perfectShiftRange.x,
                                           screen->perfectShiftRange.y));
    if (platform::Image* bar = screen->tachoProgressBar2.Get())
      bar->SetFillAmount(CarHelp::NeedleFraction(estimatedSpeed, maxTransferSpeed));
    ShowLaunchNotice(*screen);
  }

  currentTacho2 = CarHelp::WrapAngle(angle);

  if (!ai && !forcedStop) currentRPM = EngineSpeed(currentSpeed, maxTransferSpeed, 7000.0f);
}

void VehicleController::ShowLaunchNotice(const UIHelp::GameUI& screen) {
  // The same bands as the launch judgement at the green light.
  const platform::Vec2 range = screen.perfectStartRange;
  const platform::Vec2 good = CarHelp::GoodStartBand(range);
  LaunchNotice notice = LaunchNotice::Hidden;
  if (GameHelp::IsBetween(currentTacho2, range.x, range.y)) {
    notice = LaunchNotice::PerfectStart;
  } else if (GameHelp::IsBetween(currentTacho2, good.x, good.y)) {
    notice = LaunchNotice::GoodStart;
  }
  platform::Text* popUp = screen.startGamePopUp.Get();
  if (popUp == nullptr) return;
  if (notice == LaunchNotice::Hidden) {
    popUp->object().SetActive(false);
  } else {
    UIHelp::EnableAllParents(&popUp->object());
  }
  // The text is looked up only when the notice changes, not on every step.
  if (notice == launchNotice_) return;
  launchNotice_ = notice;
  if (notice == LaunchNotice::PerfectStart) {
    popUp->text = LocalizationManager::Localized("perfect_start") + "!";
  } else if (notice == LaunchNotice::GoodStart) {
    popUp->text = LocalizationManager::Localized("good_start");
  }
}

void VehicleController::ShowNitroArrowAngle() {
  const RaceControl* gm = gameManager.Get();
  const UIHelp::Dashboard* dashboard = gm != nullptr ? gm->CurrentDashboard() : nullptr;
  if (dashboard == nullptr || !dashboard->nitrometerArrow) return;
  platform::Image& gauge = *dashboard->nitrometerArrow;
  // An unchecked charge length of 0 would empty the gauge by an infinite amount.
  const float charge = static_cast<float>(CarHelp::CheckedCarNumber(carInfo.nitroTime));
  const float fill = gauge.fillAmount() + (-1.0f / charge) * runtime().time().deltaTime();
  gauge.SetFillAmount(mathf::Clamp01(fill));
}

void VehicleController::ShowSpeedometerSpeed(float currentSpeed) {
  const RaceControl* gm = gameManager.Get();
  const UIHelp::Dashboard* dashboard = gm != nullptr ? gm->CurrentDashboard() : nullptr;
  if (dashboard == nullptr || !dashboard->speedometerText) return;
  const float whole = std::trunc(currentSpeed);
  const long long shown = std::isfinite(whole) ? static_cast<long long>(whole) : 0;
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, shown);
  // Short texts stay in the string's own buffer: nothing is allocated per step.
  dashboard->speedometerText->text.assign(digits, written.ptr);
}

float VehicleController::calculateRPM(float currentSpeed, float maximumSpeed) {
  if (!(maximumSpeed > 0)) return 0;
  const float held = currentSpeed > 0 ? std::min(currentSpeed, maximumSpeed) : 0.0f;
  return held * 14.0f / maximumSpeed + 0.0f;
}

float VehicleController::EngineSpeedInGear(float speed, float topSpeed) const {
  const bool lastGear = currentTransmission >= static_cast<int>(gears.size()) - 1;
  return EngineSpeed(speed, topSpeed, lastGear ? 5000.0f : 7000.0f);
}

// The engine sound step and the finish fades are in EngineAudio.cpp.

}  // namespace game
