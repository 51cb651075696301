#include "cameras/CarEffects.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

// Speed gained per second that counts as the car pulling as hard as it can.
constexpr float kFullPull = 40.0f;
// Speed lost per second that counts as braking.
constexpr float kBraking = 6.0f;
// Below this speed a car pulling hard spins its tyres and smokes.
constexpr float kLaunchSpeed = 60.0f;

const platform::Color kTailDim = platform::Color::Bytes(110, 10, 12);
const platform::Color kTailLit = platform::Color::Bytes(255, 40, 30);
const platform::Color kTailNitro = platform::Color::Bytes(255, 120, 60);

}  // namespace

void CarEffects::OnCreate() { view_ = runtime().module<platform::ViewModule>(); }

void CarEffects::OnFrame() {
  const VehicleController* car = vehicleController.Get();
  const float dt = runtime().time().deltaTime();
  if (car == nullptr || dt <= 0) return;
  if (view_ != nullptr && !view_->sceneDrawn()) return;  // for the eye only
  if (!started_) {
    started_ = true;
    lastSpeed_ = car->currentSpeed;
    lastGear_ = car->currentTransmission;
  }
  const float change = (car->currentSpeed - lastSpeed_) / dt;
  lastSpeed_ = car->currentSpeed;
  const float pull = platform::mathf::Clamp(change / kFullPull, -1.0f, 1.5f);
  Tilt(*car, dt, pull);
  Lamps(*car, change);
  Smoke(*car, pull);
}

void CarEffects::Tilt(const VehicleController& car, float dt, float pull) {
  platform::Transform* node = body.Get();
  if (node == nullptr) return;
  if (car.currentTransmission != lastGear_) {
    // The drive is cut for a moment and the weight comes forward.
    if (car.currentTransmission > lastGear_ && lastGear_ >= 0) kick_ = shiftPitch;
    lastGear_ = car.currentTransmission;
  }
  kick_ = platform::mathf::MoveTowards(kick_, 0, dt * shiftPitch * 3.0f);
  // drivingRotation leans the body back as the car pulls (the nose rises); the perfect-shift
  // tilt of the car's own rule adds to it.
  const float goal = car.drivingRotation * tiltScale * std::max(0.0f, pull) +
                     car.switchGearBodyRotation * tiltScale + kick_;
  tilt_ += (goal - tilt_) * platform::mathf::Clamp01(dt * 6.0f);
  const platform::Vec3 rest = car.defaultBodyRotation;
  node->SetLocalEulerAngles({rest.x + tilt_, rest.y, rest.z});
}

void CarEffects::Lamps(const VehicleController& car, float change) {
  const bool onTheLine = car.gameManager && !car.startDriving && car.currentSpeed < 1.0f;
  const bool slowing = change < -kBraking || car.isFinished;
  lampsLit_ = car.isNitro || onTheLine || slowing;
  const platform::Color color = car.isNitro ? kTailNitro : lampsLit_ ? kTailLit : kTailDim;
  for (const auto& handle : tailLamps) {
    if (platform::MeshShape* lamp = handle.Get()) {
      lamp->color = color;
      lamp->unlit = lampsLit_;
    }
  }
}

void CarEffects::Smoke(const VehicleController& car, float pull) {
  platform::ParticleSystem* puff = smoke.Get();
  if (puff == nullptr) return;
  // Idle puffs; a cloud while the tyres bite at the launch.
  const bool launching = pull > 0.3f && car.currentSpeed < kLaunchSpeed;
  puff->emissionRate = launching ? 40.0f : 6.0f + 10.0f * std::max(0.0f, pull);
}

}  // namespace game
