#pragma once
// Turns a camera around a target while the player drags across the screen; drags over
// interface elements are left to the interface.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/view/Camera.h"

namespace game {

class CameraMovement : public platform::ComponentOf<CameraMovement> {
 public:
  static constexpr std::string_view kTypeName = "CameraMovement";

  platform::Handle<platform::Camera> cam;
  platform::Handle<platform::Transform> target;
  float distanceToTarget = 10;

  void Describe(platform::Fields f) override {
    f("cam", cam)("target", target)("distanceToTarget", distanceToTarget)("previousPosition",
                                                                          previousPosition);
  }
  void OnFrame() override;

  // Is the pointer over an element of the interface that catches the pointer?
  bool IsPointerOverUIObject() const;

 private:
  platform::Vec3 ViewportPoint(platform::Vec2 screenPoint) const;

  platform::Vec3 previousPosition{};
};

}  // namespace game
