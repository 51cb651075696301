/*
 * Supplies the arithmetic of the cars: speed gain per step, needle angles, gear prediction,
 * distances and the marker on the progress bar. Most functions depend on their arguments alone and
 * build on one another, as GetArrowAngle does on NeedleAngle and NeedleFraction.
 * CorrectCarPosition is the exception: it moves a car and clears its caller's flag, so it has to
 * run repeatedly until the car arrives.
 */
#include "vehicle/CarHelp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/Dashboard.h"
#include "vehicle/RaceControl.h"
#include "vehicle/VehicleController.h"

namespace game::CarHelp {

namespace mathf = platform::mathf;

// With the default CarInfo, 100 / 200 gives 0.5 and 100 div 1100 gives 0, so gear 0 yields 0.5 and
// gear 1 yields 0.25. Gears count from 0; an index of -1 would make the divisor zero.
float SpeedGainBase(const CarInfo& carInfo, int currentTransmission) {
  const float acceleration = static_cast<float>(carInfo.Acceleration) / 200.0f;
  // Integer quotient on purpose: power counts only in whole multiples of the mass.
  const int32_t powerSteps = CheckedCarNumber(carInfo.Power) / CheckedCarNumber(carInfo.Mass);
  return (acceleration + static_cast<float>(powerSteps) * 10.0f) /
         static_cast<float>(currentTransmission + 1);
}

float SpeedGainPerStep(const CarInfo& carInfo, int currentTransmission, bool onNitro) {
  // Nitro takes precedence over the gear. With the default car, first gear gains 1 x 0.5 = 0.5 and
  // second 2.5 x 0.25 = 0.625.
  const float factor = onNitro ? 4.0f : currentTransmission == 0 ? 1.0f : 2.5f;
  return factor * SpeedGainBase(carInfo, currentTransmission);
}

float NeedleFraction(float speed, float topSpeed) {
  if (topSpeed == 0) return 0;
  const float t = speed / topSpeed;
  return t >= 0 ? mathf::Clamp01(t) : 0.0f;  // also a ratio that is not a number
}

float NeedleAngle(float speed, float topSpeed, platform::Vec2 limits) {
  // With limits (-40, 200) and half the top speed this gives 200 - 240 x 0.5 = 80.
  return limits.y + (limits.x - limits.y) * NeedleFraction(speed, topSpeed);
}

void CalculatePredictedTransmission(const std::vector<Gear>& gears, float currentSpeed,
                                    int& predictedTransmission) {
  const size_t n = gears.size();
  auto top = [&gears](size_t i) { return static_cast<float>(gears[i].maxTransferSpeed); };
  // With top speeds 50, 90 and 130, a speed of 40 gives 0, 100 gives 1 and 140 gives 2, while 60
  // matches no rule and keeps the old value. The comparisons are strict, so a speed equal to a
  // gear's top does not select that gear. An empty table changes nothing.
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) {
      if (top(0) > currentSpeed) predictedTransmission = 0;
    } else if (i < n - 1) {
      if (top(i) < currentSpeed && top(i + 1) > currentSpeed) {
        predictedTransmission = static_cast<int>(i);
      }
    } else if (top(i) < currentSpeed) {
      predictedTransmission = static_cast<int>(i);
    }
  }
}

void CalculateTransferValues(const Gear& currentGear, float& maxTransferSpeed) {
  maxTransferSpeed = static_cast<float>(currentGear.maxTransferSpeed);
}

float CalculateSpeedAdditionalValue(int predictedTransmission) {
  switch (predictedTransmission) {
    case 1:
      return 1.1f;
    case 2:
      return 1.9f;
    case 3:
      return 3.0f;
    case 4:
      return 2.5f;
    case 5:
      return 3.2f;
    case 6:
      return 3.8f;
    default:
      return 0.0f;
  }
}

float GetArrowAngle(float maxTransferSpeed, float currentSpeed, const RaceControl& gameManager) {
  // Without a dashboard the default layout's limits apply.
  static const UIHelp::Dashboard kDefaultDashboard{};
  const UIHelp::Dashboard* dashboard = gameManager.CurrentDashboard();
  if (dashboard == nullptr) dashboard = &kDefaultDashboard;
  // NeedleAngle takes the speed first, the reverse of this function's parameter order.
  return WrapAngle(NeedleAngle(currentSpeed, maxTransferSpeed, dashboard->tachometerLimits));
}

float Distance(const platform::Transform& car, platform::Vec3 targetPoint) {
  return DistanceOfLocalPoint(car.InverseTransformPoint(targetPoint));
}

// Height counts through the length: (3, 0, 4) gives 5 x 0.8 = 4, but (3, 12, 4) gives 13 x 0.8 =
// 10.4. The sign follows z.
float DistanceOfLocalPoint(platform::Vec3 p) {
  // The angle form rather than z / sqrt(x*x + z*z): a point straight above gives 0, not NaN.
  return p.Length() * std::sin(std::atan2(p.z, p.x));
}

namespace {

// An element's rectangle around its own pivot, its anchored position and its size delta;
// zero for an element without a layout rectangle.
struct ElementLayout {
  platform::Rect rect;
  platform::Vec2 anchoredPosition;
  platform::Vec2 sizeDelta;
};

ElementLayout LayoutOf(const platform::RawImage& element) {
  const auto* layout = element.object().GetComponent<platform::RectTransform>();
  if (layout == nullptr) return {};
  const platform::Rect inParent = layout->RectInParent();
  return {{-layout->pivot.x * inParent.width, -layout->pivot.y * inParent.height, inParent.width,
           inParent.height},
          layout->anchoredPosition,
          layout->sizeDelta};
}

}  // namespace

float CarUIPosition(const platform::RawImage& roadPlaceholder,
                    const platform::RawImage& carPlaceholder, float distanceBetweenCarAndFlag,
                    float startDistanceBetweenCarAndFlag) {
  const ElementLayout road = LayoutOf(roadPlaceholder);
  const ElementLayout car = LayoutOf(carPlaceholder);
  // Share of the way covered, in percent; a race of no length has covered nothing.
  const float covered = startDistanceBetweenCarAndFlag != 0
                            ? (startDistanceBetweenCarAndFlag - distanceBetweenCarAndFlag) *
                                  100.0f / startDistanceBetweenCarAndFlag
                            : 0.0f;
  // For a centred road 200 wide at anchor 0, a marker 20 wide and 100 of 400 left to go, covered
  // is 75 and x is -100 + 150 + 10 + 5 = 65. At the finish x would be 115, and the end limit holds
  // it at 90.
  const float x = road.rect.x + road.anchoredPosition.x + covered * road.rect.width / 100.0f +
                  car.rect.width * 0.5f + 5.0f;
  const float end =
      road.rect.x + road.rect.width + road.anchoredPosition.x - 0.5f * car.sizeDelta.x;
  return std::min(x, end);
}

void CorrectCarPosition(VehicleController& vehicleController, float targetValue,
                        platform::Vec3 targetPos, float distanceBetweenPlayers,
                        bool& sendIntermediateTime) {
  // A targetValue of 5 pulls the car while the gap is below 5, and -5 while it is above -5; a
  // targetValue of 0 never pulls.
  const bool behindTarget = (targetValue > 0 && distanceBetweenPlayers < targetValue) ||
                            (targetValue < 0 && distanceBetweenPlayers > targetValue);
  if (!behindTarget) {
    sendIntermediateTime = false;
    return;
  }
  platform::Transform& car = vehicleController.transform();
  // Scaling by the frame time limits the pull to 3 units per second at any frame rate.
  const float maxStep = 3.0f * vehicleController.runtime().time().deltaTime();
  car.SetPosition(mathf::MoveTowards(car.position(), targetPos, maxStep));
  RaceControl* gm = vehicleController.gameManager.Get();
  if (gm == nullptr) return;
  // Arrival is judged on the transform RaceControl returns; without one the flag stays set.
  if (const platform::Transform* corrected = gm->GetCorrectTransform(vehicleController)) {
    if (std::fabs(Distance(*corrected, targetPos)) < 1.0f) sendIntermediateTime = false;
  }
}

}  // namespace game::CarHelp
