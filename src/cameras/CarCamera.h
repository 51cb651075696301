#pragma once
// Follows one target at the offset it had when the camera was created, with smoothing.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace game {

class CarCamera : public platform::ComponentOf<CarCamera> {
 public:
  static constexpr std::string_view kTypeName = "CarCamera";

  platform::Handle<platform::Transform> target;
  float smoothTime = 0;  // seconds

  void Describe(platform::Fields f) override {
    f("_offset", _offset)("target", target)("smoothTime", smoothTime)("_currentVelocity",
                                                                      _currentVelocity);
  }
  void OnCreate() override;
  void OnLateFrame() override;

  platform::Vec3 offset() const { return _offset; }

 private:
  platform::Vec3 _offset{};
  platform::Vec3 _currentVelocity{};
};

}  // namespace game
