// The engine sound of a car: pitch and volume during the race, and the fades at the finish.
#include "vehicle/EngineAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace CarHelp {

namespace {
constexpr float kLimiterPitchDivisor = 1.2f;

// A gear index outside the table sounds at the neutral pitch.
float GearPitch(const std::vector<Gear>& gears, int index) {
  if (index < 0 || index >= static_cast<int>(gears.size())) return 1.0f;
  return gears[static_cast<size_t>(index)].enginePitch;
}
}  // namespace

float CalculatePitch(const VehicleController& vehicleController, bool maxEngineSpeed) {
  const auto& gears = vehicleController.gears;
  const int current = vehicleController.currentTransmission;
  const int predicted = vehicleController.predictedTransmission;
  if (std::abs(current - predicted) > 1) return GearPitch(gears, predicted) / kLimiterPitchDivisor;
  const float pitch = GearPitch(gears, current);
  return maxEngineSpeed ? pitch / kLimiterPitchDivisor : pitch;
}

void ChangePitch(const Gear& gear, float& pitch) { pitch = gear.enginePitch; }

platform::AudioSource& CreateAudioSourse(platform::Transform& parent, std::string name) {
  platform::SceneObject& node =
      parent.object().scene().CreateObject(std::move(name), &parent.object());
  node.transform().SetLocalPosition({0, 0, 0});
  return node.AddComponent<platform::AudioSource>();
}

}  // namespace CarHelp

namespace {
constexpr float kLimiterBand = 20;  // degrees of needle below full scale
}

void VehicleController::EngineSoundStep(float wrappedAngle, float fullScaleAngle) {
  if (!engineAudioSource) return;
  platform::AudioSource& engine = *engineAudioSource;
  const float dt = runtime().time().deltaTime();
  const float p = engine.pitch;
  if (lowerEngineSound) {
    // The goal sinks with the pitch, so the pitch keeps dipping for the whole moment.
    engine.pitch = p + (p / 1.1f - p) * platform::mathf::Clamp01(2.0f * dt);
  } else {
    const bool nearLimiter = std::fabs(wrappedAngle - fullScaleAngle) < kLimiterBand;
    const float goal = CarHelp::CalculatePitch(*this, nearLimiter);
    engine.pitch = p + (goal - p) * platform::mathf::Clamp01(dt);
  }
  const float v = engine.volume;
  engine.volume = v + (targetEngineVolume - v) * platform::mathf::Clamp01(10.0f * dt);
}

platform::Routine VehicleController::ReduceEngineSound() {
  if (!engineAudioSource) co_return;
  const float settledVolume = engineAudioSource->volume * 0.5f;
  while (engineAudioSource) {
    platform::AudioSource& engine = *engineAudioSource;
    const float ft = platform::mathf::Clamp01(runtime().time().deltaTime());
    engine.pitch += (1.0f - engine.pitch) * ft;
    engine.volume += (settledVolume - engine.volume) * ft;
    if (std::fabs(engine.pitch - 1.0f) < 0.1f && std::fabs(engine.volume - settledVolume) < 0.1f) {
      engine.pitch = 1.0f;
      engine.volume = settledVolume;
      co_return;
    }
    co_await platform::NextFrame{};
  }
}

// Runs on the finish trigger's component, so the car is checked at every resume.
platform::Routine VehicleController::FadeOut() {
  // The engine speed falls at the rate the fade had at 60 frames a second, whatever the frame
  // rate: each run takes off what the time since the last run is worth (the first run the
  // frame it starts in), then it waits 0.05 s of game time. It stops at zero.
  constexpr float kFadeOutPerSecond = 1000.0f;
  constexpr float kFadeOutStep = 0.05f;
  platform::Handle<VehicleController> self(this);
  const platform::Time& time = runtime().time();
  double last = time.timeAsDouble() - time.deltaTime();
  while (self && self->currentRPM > 0) {
    const double now = self->runtime().time().timeAsDouble();
    const float fallen = kFadeOutPerSecond * static_cast<float>(now - last);
    last = now;
    self->currentRPM = std::max(self->currentRPM - fallen, 0.0f);
    co_await platform::WaitSeconds{kFadeOutStep};
  }
}

}  // namespace game
