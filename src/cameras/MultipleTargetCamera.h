#pragma once
// Keeps a group of targets in view: moves to their centre and widens the field of view as
// they spread apart along the road's cross axis (x).
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/view/Camera.h"
#include "platform/view/TargetGroup.h"

namespace game {

class MultipleTargetCamera : public platform::ComponentOf<MultipleTargetCamera> {
 public:
  static constexpr std::string_view kTypeName = "MultipleTargetCamera";

  std::vector<platform::Handle<platform::Transform>> targets;
  platform::Vec3 offset{};
  float smoothTime = 0.5f;
  float minZoom = 95;  // field of view when the targets are 100 or more apart
  float maxZoom = 60;  // field of view when they are together
  platform::Handle<platform::Camera> cam;

  void Describe(platform::Fields f) override {
    f("targets", targets)("offset", offset)("smoothTime", smoothTime)("minZoom", minZoom)(
        "maxZoom", maxZoom)("velocity", velocity)("cam", cam);
  }
  void OnStart() override;
  void OnLateFrame() override;

  // The field of view the camera eases towards for the current spread of the targets.
  float ZoomGoal() const;
  // The x extent of the box around the live targets (0 with fewer than two).
  float GetGreatestDistance() const;
  // The only target's position, or the centre of the box around all of them.
  platform::Vec3 GetCenterPoint() const;

 private:
  void Move();
  void Zoom();
  bool HasTargets() const;
  platform::Bounds TargetBounds() const;

  platform::Vec3 velocity{};
};

}  // namespace game
