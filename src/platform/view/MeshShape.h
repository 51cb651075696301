#pragma once
// What a scene object looks like to the drawer: a simple solid of a size and a colour, or a
// mesh built in code, placed by the object's transform (its scale included).
#include <span>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/view/Light.h"
#include "platform/view/Mesh.h"

namespace platform {

enum class ShapeKind { Box, Cylinder, Plane, Sphere, Mesh };

inline std::span<const EnumName> EnumNames(ShapeKind) {
  static constexpr EnumName kNames[] = {
      {"Box", 0}, {"Cylinder", 1}, {"Plane", 2}, {"Sphere", 3}, {"Mesh", 4}};
  return kNames;
}

class MeshShape : public ComponentOf<MeshShape> {
 public:
  static constexpr std::string_view kTypeName = "MeshShape";

  ShapeKind shape = ShapeKind::Box;
  // Box: the edges; cylinder: diameter in x and z, height in y (upright); plane: x and z
  // (facing up, y unused); sphere: diameter in x; mesh: a scale of the mesh in each axis.
  Vec3 size = Vec3::One();
  Vec3 center{};  // local offset from the object's origin
  // The tint of the whole shape (a mesh's corners carry colours of their own).
  Color color = Color::White();
  // Lit surfaces reflect the scene's lights; unlit ones (lamps, markings) show their colour.
  bool unlit = false;
  // The mesh drawn when shape is Mesh.
  Handle<Mesh> mesh;
  // A lamp's glass: while this light is on, the shape shows glowColor at full strength
  // (unlit); while it is off (or gone), its own colour, lit like any surface.
  Handle<Light> glowWith;
  Color glowColor = Color::White();
  // The lowest quality level that draws it: 0 always; details (shadows, dense scenery) ask
  // for more and are left out on the lower levels.
  int32_t minQuality = 0;
  // How far from the camera its object may stand to be drawn (world units): from minDistance
  // up to maxDistance (0: as far as the view reaches). Shapes of one object with adjoining
  // ranges are the levels of detail of one thing.
  float minDistance = 0;
  float maxDistance = 0;

  void Describe(Fields f) override {
    f("shape", shape)("size", size)("center", center)("color", color)("unlit", unlit)("mesh", mesh)(
        "minQuality", minQuality)("minDistance", minDistance)("maxDistance", maxDistance);
  }

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

}  // namespace platform
