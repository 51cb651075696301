#pragma once
// The car component: one per car, in the menu (a display model that does nothing) and in a
// race. It owns the car's numbers, its gearbox and its running state, moves the car along its
// driving direction every physics step, shifts, burns nitro and drives the gauges.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Texture.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/ParticleSystem.h"
#include "vehicle/CarHelp.h"
#include "vehicle/RaceControl.h"

namespace platform {
class ViewModule;
}  // namespace platform

namespace game {

class UIManager;

class VehicleController : public platform::ComponentOf<VehicleController> {
 public:
  static constexpr std::string_view kTypeName = "VehicleController";
  // How far a car moves per second for each speed unit.
  static constexpr float kPlayerDistancePerSpeed = 0.3f;
  static constexpr float kOpponentDistancePerSpeed = 0.25f;

  CarHelp::CarInfo carInfo;
  platform::Handle<RaceControl> gameManager;  // set by the race controller; unset in the menu
  bool autoGearEnable = false;                // ROBOTIC latch: gas held since the last release
  platform::Handle<platform::Transform> rotationPart;  // the body node
  std::vector<platform::Handle<platform::Transform>> wheels;
  CarHelp::BodyRotationAxis wheelsRotationAxis = CarHelp::BodyRotationAxis::X;
  std::vector<CarHelp::Gear> gears;
  platform::Handle<UIManager> uiManagerAsset;
  float bodyRotationSpeed = 0.5f;
  float drivingRotation = -1.5f;
  float brakingRotation = 1.5f;
  float rotationOffset = 0;  // yaw correction of the car model, degrees
  float defaultEngineVolume = 0;
  float targetEngineVolume = 0;
  float maxTransferSpeed = 0;  // top speed of the engaged gear
  float currentNitro = 0;      // seconds of nitro left
  float currentTacho = 0;      // dashboard needle angle, (-180, 180]
  float currentTacho2 = 0;     // launch-gauge needle angle
  float currentSpeed = 0;
  float startNitroTimeout = 1;  // period of the opponent's nitro draw, seconds
  int32_t selectedDashboard = 0;
  int32_t currentTransmission = 0;
  int32_t predictedTransmission = 0;
  int32_t currentInspectorTab = 0;
  bool isNitro = false;
  bool isFinished = false;
  bool ai = false;              // the computer opponent
  bool multiplayerCar = false;  // driven from outside through networkSpeed
  bool startDriving = false;    // the launch is over and the drive model runs
  bool firstInstance = false;
  std::string carId;
  platform::Vec3 desiredRotation{};
  platform::Vec3 defaultBodyRotation{};
  platform::Vec3 drivingDirection{};  // world direction the car moves in
  platform::Handle<platform::Texture> carImage;
  platform::Handle<platform::AudioSource> switchGearAudioSource;
  platform::Handle<platform::AudioSource> engineAudioSource;
  platform::Handle<platform::AudioSource> nitroAudioSource;
  platform::Handle<platform::AudioClip> switchGearAudioClip;
  platform::Handle<platform::AudioClip> nitroAudioClip;
  float elapsed = 0;
  float speedInLastFrame = 0;
  float estimatedSpeed = 0;  // the speed the needle shows
  float currentAcceleration = 0;
  float switchGearBodyRotation = 0;
  float currentAngle = 0;
  float nitroCounterTime = 0;
  float lowerEngineSoundTimer = 0;
  float correctPositionTimeout = 0;
  float networkSpeed = 0;
  float networkBodyRotation = 0;
  float brakePower = 0;
  int32_t randomNitroChance = 90;  // the opponent fires nitro on a draw in 0..99 above this
  bool isMenu = false;
  bool lowerEngineSound = false;  // the engine pitch dips for a moment after an up-shift
  float totalTime = 10;
  float currentRPM = 0;     // engine speed for the engine sound, 0..7000
  bool forcedStop = false;  // the finish fade owns currentRPM
  platform::Handle<platform::ImpulseSource> impulseSource;  // camera-shake emitter on the root
  platform::Handle<platform::ParticleSystem> particleSystemShift1;  // exhaust flames
  platform::Handle<platform::ParticleSystem> particleSystemShift2;
  platform::Handle<platform::ParticleSystem> speedLinesParticle;

  // One up-shift as it was judged: the gear engaged by it (0-based), the speed and the needle
  // angle at the moment of the shift, and whether it counted as perfect (the player's counted
  // perfect shifts, the opponent's boosted ones).
  struct UpShift {
    int32_t gear = 0;
    float speed = 0;
    float needle = 0;
    bool perfect = false;
  };
  // Told of every up-shift of this car; the race's time slip listens. Not a described field.
  platform::Event<const UpShift&> upShifted;

  // Out of line: the holder of the interface is only declared here.
  VehicleController();
  VehicleController(const VehicleController&);
  ~VehicleController() override;

  void Describe(platform::Fields f) override;

  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnFrame() override;

  // Drive model.
  void Driving();
  void StopDriving();
  void EnableNitro();
  void Finish();
  void CalculateNitro();
  void RandomNitroChance();
  void DrivingRotation();

  // Shifting.
  void NextTransmission();
  void PreviousTransmission();
  void CheckNextGear();
  void StopGamePopup();
  platform::Routine AddSpeedAfterPerfectShift();
  platform::Routine AddRotationAfterPerfectShift();

  // Gauges.
  void CalculateTachometerArrowAngle(float maxTransferSpeed, float currentSpeed);
  void CalculateTachometerArrowAngle2(float maxTransferSpeed, float currentSpeed);
  void ShowNitroArrowAngle();
  void ShowSpeedometerSpeed(float currentSpeed);
  // The player's gear on the dashboard's read-out: first gear is 1 (shown from the moment
  // the dashboard is set up, not only after the first shift).
  void ShowGearReadOut();
  float calculateRPM(float currentSpeed, float maximumSpeed);
  // The engine speed the dashboard step gives for a speed against the gear's top speed (capped
  // at 5000 in the last gear, 7000 below), for either car.
  float EngineSpeedInGear(float speed, float topSpeed) const;
  // Engine audio: winds currentRPM down to 0 once the car has crossed the finish line (run
  // by the finish trigger).
  platform::Routine FadeOut();

 private:
  // Asked every step whether anything draws the wheels.
  const platform::ViewModule* view_ = nullptr;
  enum class LaunchNotice { Hidden, PerfectStart, GoodStart };

  bool RaceStarted() const;
  bool RacePaused() const;
  bool Rolling() const;
  void SpinWheels();
  void Move(float distancePerSpeed, float dt);
  void RunModeStep();
  void RoboticReleaseShift();
  void DrawOpponentNitro();
  void EndSpentNitro();
  void ApplyGear();
  void SetSpeedLines(bool playing);
  void SetFlames(float startLifetime, float startSize);
  void StopNitroSound();
  void ShowLaunchNotice(const UIHelp::GameUI& screen);
  void ShowPerfectShiftNotice(UIHelp::GameUI& screen);
  // Steps 7 to 9 of an up-shift for the player's car: the gear text and the perfect-shift
  // judgement; true when the shift was perfect.
  bool ShowGearAndJudgeShift(RaceControl& gm);
  float EngineSpeed(float speed, float topSpeed, float cap) const;
  // Step 1 of both needles: the speed the needle shows, creeping near the top speed.
  void FollowNeedleSpeed(float currentSpeed, float dt);
  // The angle a needle is turned to: shaking at the limiter.
  float ShownNeedleAngle(float angle, float maxTransferSpeed);
  // Engine pitch and volume follow the needle; the engine audio owns this step.
  void EngineSoundStep(float wrappedAngle, float fullScaleAngle);
  // The finish fade of the engine sound: back to normal pitch at half volume.
  platform::Routine ReduceEngineSound();

  LaunchNotice launchNotice_ = LaunchNotice::Hidden;
  float lastUpShiftStep_ = -1;  // physics-step time of the last up-shift
  bool boostedShift_ = false;   // the opponent's shift under way drew the boost
};

}  // namespace game
