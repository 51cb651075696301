#pragma once
// What a car's state shows on its body, for the eye only (no rule reads any of it): the body
// squats on the launch and while the car pulls hard, pitches forward on each shift and by the
// car's own perfect-shift tilt; the tail lamps light while the car stands on its brake at the
// line, slows down or burns nitro; the exhaust smokes hardest at the launch.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/view/MeshShape.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/ViewModule.h"

namespace game {

class VehicleController;

class CarEffects : public platform::ComponentOf<CarEffects> {
 public:
  static constexpr std::string_view kTypeName = "CarEffects";

  platform::Handle<VehicleController> vehicleController;
  platform::Handle<platform::Transform> body;  // the node that tilts
  std::vector<platform::Handle<platform::MeshShape>> tailLamps;
  platform::Handle<platform::ParticleSystem> smoke;
  // Degrees of tilt per degree of the car's drivingRotation at full pull.
  float tiltScale = 2.5f;
  // Degrees the nose dips when a gear goes in.
  float shiftPitch = 1.6f;

  void Describe(platform::Fields f) override {
    f("vehicleController", vehicleController)("body", body)("tailLamps", tailLamps)("smoke", smoke)(
        "tiltScale", tiltScale)("shiftPitch", shiftPitch);
  }

  void OnCreate() override;
  void OnFrame() override;

  float tilt() const { return tilt_; }
  bool lampsLit() const { return lampsLit_; }

 private:
  void Tilt(const VehicleController& car, float dt, float pull);
  void Lamps(const VehicleController& car, float pull);
  void Smoke(const VehicleController& car, float pull);

  const platform::ViewModule* view_ = nullptr;  // asked whether anything draws the car
  float lastSpeed_ = 0;
  float tilt_ = 0;
  float kick_ = 0;
  int lastGear_ = -1;
  bool lampsLit_ = false;
  bool started_ = false;
};

}  // namespace game
