#pragma once
// A box-shaped collider, placed, turned and scaled with its object. A trigger collider reports
// the colliders that enter it instead of blocking them.
//
// The physics module notices when the object moves; a change of center, size or isTrigger
// counts from the collider's next move or enable (ray casts see it at once).
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class PhysicsModule;

// A box in world space: centre, three unit axes and the half extents along them.
struct OrientedBox {
  Vec3 center;
  std::array<Vec3, 3> axes{Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 halfExtents;
};

// An axis-aligned box around an oriented one, for the quick tests.
struct BoundingBox {
  Vec3 min;
  Vec3 max;
  bool Overlaps(const BoundingBox& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};

class BoxCollider : public ComponentOf<BoxCollider> {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";

  Vec3 center{};  // in the object's local space
  Vec3 size = Vec3::One();
  bool isTrigger = false;

  void Describe(Fields f) override { f("center", center)("size", size)("isTrigger", isTrigger); }

  OrientedBox WorldBox() const;

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
  void ObjectMoved() override;

 private:
  friend class PhysicsModule;
  // The physics module's copy of the world box, made again only when the object, an object
  // above it or one of the fields above has changed; Refresh returns whether it had to.
  bool Refresh();

  OrientedBox box_;
  BoundingBox bounds_;
  Vec3 reach_;  // half the size of bounds_
  Quat seenRotation_;
  Vec3 seenScale_;
  float sortKey_ = 0;  // the low end along the module's axis it is sorted by
  uint32_t seenVersion_ = 0;
  Vec3 seenCenter_;
  Vec3 seenSize_;
  bool seenTrigger_ = false;
  bool fresh_ = false;
  bool moved_ = false;  // since the last trigger check; then it is on the module's list
  PhysicsModule* module_ = nullptr;
};

bool Overlaps(const OrientedBox& a, const OrientedBox& b);
BoundingBox BoundsOf(const OrientedBox& box);
// Half the size of the axis-aligned box around it.
Vec3 ReachOf(const OrientedBox& box);

}  // namespace platform
