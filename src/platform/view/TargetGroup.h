#pragma once
// A group of transforms framed together, each with a weight and a radius. The view module
// moves the group's own object to the weighted centre every frame, so a virtual camera can
// follow or look at the group.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

struct TargetGroupMember {
  Handle<Transform> target;
  float weight = 1;
  float radius = 1;
  void Describe(Fields f) { f("target", target)("weight", weight)("radius", radius); }
};

struct Bounds {
  Vec3 center;
  Vec3 size;
  Vec3 min() const { return center - size * 0.5f; }
  Vec3 max() const { return center + size * 0.5f; }
};

class TargetGroup : public ComponentOf<TargetGroup> {
 public:
  static constexpr std::string_view kTypeName = "TargetGroup";

  // Entries may be read and written in place.
  std::vector<TargetGroupMember> members;

  void Describe(Fields f) override { f("members", members); }

  // Index of the member whose target is t, or -1.
  int FindMember(const Transform* t) const;
  // Adds t unless it is already a member (then its weight and radius are updated).
  void AddMember(Transform& t, float weight, float radius);
  void RemoveMember(const Transform* t);
  bool IsEmpty() const;

  // Weighted mean of the members with a live target and a weight above 0; the group's own
  // position when there are none.
  Vec3 WeightedCenter() const;
  // Axis-aligned box around the spheres (target position, radius) of those members, each
  // drawn towards the weighted centre while its weight is below 1; a box of size zero at the
  // group's position when there are none.
  Bounds BoundingBox() const;

  void OnCreate() override { members.reserve(8); }

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

}  // namespace platform
