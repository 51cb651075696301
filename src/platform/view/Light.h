#pragma once
// A light; switching the component off switches the lamp off.
#include <span>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

enum class LightKind { Point, Directional, Spot };

inline std::span<const EnumName> EnumNames(LightKind) {
  static constexpr EnumName kNames[] = {{"Point", 0}, {"Directional", 1}, {"Spot", 2}};
  return kNames;
}

class Light : public ComponentOf<Light> {
 public:
  static constexpr std::string_view kTypeName = "Light";

  LightKind kind = LightKind::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // point and spot lights, world units
  float spotAngle = 30;  // degrees

  void Describe(Fields f) override {
    f("kind", kind)("color", color)("intensity", intensity)("range", range)("spotAngle", spotAngle);
  }

  // Lit: enabled on an object that is active in the hierarchy.
  bool isOn() const { return isActiveAndEnabled(); }

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

}  // namespace platform
