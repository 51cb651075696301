#pragma once
// What a scene object looks like to the drawer: a simple solid of a size and a colour, placed
// by the object's transform (its scale included).
#include <span>
#include <string_view>

#include "platform/core/Component.h"

namespace platform {

enum class ShapeKind { Box, Cylinder, Plane, Sphere };

inline std::span<const EnumName> EnumNames(ShapeKind) {
  static constexpr EnumName kNames[] = {{"Box", 0}, {"Cylinder", 1}, {"Plane", 2}, {"Sphere", 3}};
  return kNames;
}

class MeshShape : public ComponentOf<MeshShape> {
 public:
  static constexpr std::string_view kTypeName = "MeshShape";

  ShapeKind shape = ShapeKind::Box;
  // Box: the edges; cylinder: diameter in x and z, height in y (upright); plane: x and z
  // (facing up, y unused); sphere: diameter in x.
  Vec3 size = Vec3::One();
  Vec3 center{};  // local offset from the object's origin
  Color color = Color::White();
  // Lit surfaces reflect the scene's lights; unlit ones (lamps, markings) show their colour.
  bool unlit = false;

  void Describe(Fields f) override {
    f("shape", shape)("size", size)("center", center)("color", color)("unlit", unlit);
  }

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

}  // namespace platform
