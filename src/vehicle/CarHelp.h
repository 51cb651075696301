#pragma once
// The car records and the static car operations. CarHelp is a namespace so that later
// subsystems (engine audio) add their operations in their own headers.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class RawImage;
class Transform;
}  // namespace platform

namespace game {

class RaceControl;
class VehicleController;

namespace CarHelp {

// The five performance numbers of a car, serialised with its template.
struct CarInfo {
  int32_t MaxSpeed = 250;      // absolute top speed, speed units
  int32_t Acceleration = 100;  // enters the drive model as Acceleration / 200
  int32_t Power = 100;         // enters the drive model as (Power div Mass) x 10
  int32_t nitroTime = 3;       // seconds of one nitro charge
  int32_t Mass = 1100;         // divisor of Power

  void Describe(platform::Fields f) {
    f("MaxSpeed", MaxSpeed)("Acceleration", Acceleration)("Power", Power)("nitroTime", nitroTime)(
        "Mass", Mass);
  }
};

// One gear of the gearbox; gears are indexed from 0.
struct Gear {
  int32_t maxTransferSpeed = 0;  // the drive model holds the car at this speed in this gear
  float enginePitch = 1.0f;      // playback pitch of the engine loop in this gear
  // When set, the engine loop of this gear, given to the engine source as the gear engages.
  platform::Handle<platform::AudioClip> specificEngineSound;

  void Describe(platform::Fields f) {
    f("maxTransferSpeed", maxTransferSpeed)("enginePitch", enginePitch)("specificEngineSound",
                                                                        specificEngineSound);
  }
};

// The car direction about which the wheels spin: right, forward or up.
enum class BodyRotationAxis : int32_t { X = 0, Y = 1, Z = 2 };

inline std::span<const platform::EnumName> EnumNames(BodyRotationAxis) {
  static constexpr std::array<platform::EnumName, 3> kNames{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
  return kNames;
}

// A car number as a divisor: the car parameter check raises anything at or below 0 to 1,
// and every division by a car number goes through this so that unchecked numbers cannot
// divide by zero.
constexpr int32_t CheckedCarNumber(int32_t value) { return value <= 0 ? 1 : value; }

// The per-step speed gain of the drive model before its gear factor:
// (Acceleration / 200 + (Power div Mass) x 10) / (gear + 1).
float SpeedGainBase(const CarInfo& carInfo, int currentTransmission);
// The drive model's speed change per physics step below the gear's top speed: 4 x the base
// under nitro; without it 1 x the base in first gear and 2.5 x in every higher one, so that
// without nitro second gear pulls harder than first at any speed.
float SpeedGainPerStep(const CarInfo& carInfo, int currentTransmission, bool onNitro);

// Needle mapping: the angle of a needle for speed s in a gear with top speed T, before the
// wrap. It rests at limits.y and reaches limits.x at the gear's top speed.
float NeedleAngle(float speed, float topSpeed, platform::Vec2 limits);
// How far along its sweep the needle stands: 0 at rest, 1 at the gear's top speed (the revs
// bars show it).
float NeedleFraction(float speed, float topSpeed);
// Stored and compared angles lie in (-180, 180]; the needle itself keeps the unwrapped value.
constexpr float WrapAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

// The needle band in which releasing the gas shifts up in the robotic mode, from the
// dashboard's perfect-shift band (x + 30 to y - 35, bounds in either order).
constexpr platform::Vec2 RoboticReleaseBand(platform::Vec2 perfectShiftRange) {
  return {perfectShiftRange.x + 30.0f, perfectShiftRange.y - 35.0f};
}
// The launch-gauge band of a good start, from the perfect-start band (x + 30 to y); a needle
// in both bands is a perfect start.
constexpr platform::Vec2 GoodStartBand(platform::Vec2 perfectStartRange) {
  return {perfectStartRange.x + 30.0f, perfectStartRange.y};
}

// The gear index that matches the speed; a speed on no rule's side keeps the old value.
void CalculatePredictedTransmission(const std::vector<Gear>& gears, float currentSpeed,
                                    int& predictedTransmission);
void CalculateTransferValues(const Gear& currentGear, float& maxTransferSpeed);
float CalculateSpeedAdditionalValue(int predictedTransmission);

// The wrapped needle angle that the race's dashboard would show for this speed, from the
// true speed (no creep, no shake).
float GetArrowAngle(float maxTransferSpeed, float currentSpeed, const RaceControl& gameManager);

// Signed distance of the point ahead of the transform along its forward axis.
float Distance(const platform::Transform& car, platform::Vec3 targetPoint);
// The same for the target point already in the car's frame.
float DistanceOfLocalPoint(platform::Vec3 local);

// Where a car marker sits along a road progress bar, at most at the bar's right end.
float CarUIPosition(const platform::RawImage& roadPlaceholder,
                    const platform::RawImage& carPlaceholder, float distanceBetweenCarAndFlag,
                    float startDistanceBetweenCarAndFlag);

// Pulls a car towards a target position while the gap between the players is on the wrong
// side of targetValue; clears sendIntermediateTime once the car is there (or not needed).
void CorrectCarPosition(VehicleController& vehicleController, float targetValue,
                        platform::Vec3 targetPos, float distanceBetweenPlayers,
                        bool& sendIntermediateTime);

}  // namespace CarHelp
}  // namespace game
