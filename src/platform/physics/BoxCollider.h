#pragma once
// A box-shaped collider, placed, turned and scaled with its object. A trigger collider reports
// the colliders that enter it instead of blocking them.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// A box in world space: centre, three unit axes and the half extents along them.
struct OrientedBox {
  Vec3 center;
  std::array<Vec3, 3> axes{Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 halfExtents;
};

class BoxCollider : public ComponentOf<BoxCollider> {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";

  Vec3 center{};  // in the object's local space
  Vec3 size = Vec3::One();
  bool isTrigger = false;

  void Describe(Fields f) override { f("center", center)("size", size)("isTrigger", isTrigger); }

  OrientedBox WorldBox() const;
};

bool Overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace platform
