/*
 * Finds the centre and the box of a set of weighted transforms. Counts decides which members
 * matter, and IsEmpty, WeightedCenter and BoundingBox all go by it, so they agree on when the
 * group is empty. BoundingBox builds on WeightedCenter, and AddMember asks FindMember first so as
 * not to list a target twice.
 */
#include "platform/view/TargetGroup.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/ViewModule.h"

namespace platform {

namespace {
bool Counts(const TargetGroupMember& m) { return m.target.IsSet() && m.weight > 0; }
}  // namespace

int TargetGroup::FindMember(const Transform* t) const {
  if (t == nullptr) return -1;
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].target.Get() == t) return static_cast<int>(i);
  return -1;
}

void TargetGroup::AddMember(Transform& t, float weight, float radius) {
  int i = FindMember(&t);
  if (i >= 0) {
    members[static_cast<size_t>(i)].weight = weight;
    members[static_cast<size_t>(i)].radius = radius;
    return;
  }
  // A slot whose target is gone is reused before the list grows.
  for (auto& m : members) {
    if (!m.target.IsSet()) {
      m = {&t, weight, radius};
      return;
    }
  }
  members.push_back({&t, weight, radius});
}

void TargetGroup::RemoveMember(const Transform* t) {
  int i = FindMember(t);
  // Later members move down by one, so an index taken from FindMember before this may no longer
  // fit.
  if (i >= 0) members.erase(members.begin() + i);
}

bool TargetGroup::IsEmpty() const { return std::none_of(members.begin(), members.end(), Counts); }

Vec3 TargetGroup::WeightedCenter() const {
  Vec3 sum{};
  float total = 0;
  for (const auto& m : members) {
    if (!Counts(m)) continue;
    sum += m.target->position() * m.weight;
    total += m.weight;
  }
  // Positions 0 and 10 with weights 1 and 3 give 30 / 4 = 7.5. The test on total also avoids a
  // division by zero.
  return total > 0 ? sum / total : transform().position();
}

Bounds TargetGroup::BoundingBox() const {
  bool any = false;
  Vec3 lo{}, hi{};
  const Vec3 centre = WeightedCenter();
  for (const auto& m : members) {
    if (!Counts(m)) continue;
    // A member on its way in or out (weight below 1) is framed that far from the centre, so
    // the framing follows its weight instead of jumping when it leaves.
    const Vec3 p = centre + (m.target->position() - centre) * std::min(m.weight, 1.0f);
    Vec3 r{m.radius, m.radius, m.radius};
    Vec3 a = p - r, b = p + r;
    // The first box sets both corners; starting from zeros would pull the world origin into the
    // result.
    if (!any) {
      lo = a;
      hi = b;
      any = true;
    } else {
      lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
      hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
  }
  if (!any) return {transform().position(), Vec3{}};
  return {(lo + hi) * 0.5f, hi - lo};
}

void TargetGroup::JoinModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->targetGroups().Add(*this);
}

void TargetGroup::LeaveModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->targetGroups().Remove(*this);
}

}  // namespace platform
