/*
 * Places a box collider in the world, keeps that box cached for the physics module, and tests
 * oriented boxes for overlap. Joining discards the cache, asks for move notices and registers with
 * the module; later notices only queue the collider there. The module then calls Refresh before it
 * reads the cached box and bounds.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsModule.h"

namespace platform {

OrientedBox BoxCollider::WorldBox() const {
  const Transform& t = transform();
  const Quat r = t.rotation();
  const Vec3 s = t.lossyScale();
  OrientedBox box;
  box.center = t.TransformPoint(center);
  box.axes = {r * Vec3::Right(), r * Vec3::Up(), r * Vec3::Forward()};
  // The absolute value keeps extents positive under a mirroring scale: size 2 with scale -3 gives
  // 3.
  box.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                     std::fabs(size.z * s.z) * 0.5f};
  return box;
}

bool BoxCollider::Refresh() {
  const uint32_t version = transform().worldVersion();
  // isTrigger does not shape the box, but a change must still return true, so that a ray cast
  // queues the collider for the next trigger check.
  const bool sameFields = center == seenCenter_ && size == seenSize_ && isTrigger == seenTrigger_;
  if (fresh_ && version == seenVersion_ && sameFields) return false;
  const Transform& t = transform();
  // reach_ depends only on rotation, scale and size, so it can be reused while these are
  // unchanged.
  if (fresh_ && sameFields && t.rotation() == seenRotation_ && t.lossyScale() == seenScale_) {
    // Moved without turning or scaling (a car driving straight): only the centre moves.
    box_.center = t.TransformPoint(center);
    bounds_ = {box_.center - reach_, box_.center + reach_};
  } else {
    box_ = WorldBox();
    reach_ = ReachOf(box_);
    bounds_ = {box_.center - reach_, box_.center + reach_};
    seenRotation_ = t.rotation();
    seenScale_ = t.lossyScale();
  }
  seenVersion_ = transform().worldVersion();  // reading the pose may have settled it
  seenCenter_ = center;
  seenSize_ = size;
  seenTrigger_ = isTrigger;
  fresh_ = true;
  return true;
}

void BoxCollider::JoinModules(Runtime& runtime) {
  fresh_ = false;  // it may have moved while it took no part
  module_ = runtime.module<PhysicsModule>();
  if (module_ == nullptr) return;
  // module_ is set by now, which ObjectMoved needs to pass a notice on; without a physics module
  // no moves are watched.
  WatchMoves(true);
  module_->Join(*this);
}

void BoxCollider::LeaveModules(Runtime&) {
  WatchMoves(false);
  if (module_ != nullptr) module_->Leave(*this);
  // Cleared after Leave, which is called through it. From here on a move notice does nothing, so a
  // collider that has left is not queued again.
  module_ = nullptr;
}

void BoxCollider::ObjectMoved() {
  if (module_ != nullptr) module_->Moved(*this);
}

// Some corner has each combination of signs, so the furthest reach along a world axis is the sum
// of the absolute parts. A cube with half extents 0.5, turned 45 degrees about Up, reaches about
// 0.707 along x and z and 0.5 along y.
Vec3 ReachOf(const OrientedBox& b) {
  const Vec3 x = b.axes[0] * b.halfExtents.x;
  const Vec3 y = b.axes[1] * b.halfExtents.y;
  const Vec3 z = b.axes[2] * b.halfExtents.z;
  return {std::fabs(x.x) + std::fabs(y.x) + std::fabs(z.x),
          std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y),
          std::fabs(x.z) + std::fabs(y.z) + std::fabs(z.z)};
}

BoundingBox BoundsOf(const OrientedBox& b) {
  const Vec3 reach = ReachOf(b);
  return {b.center - reach, b.center + reach};
}

// Separating-axis test for two oriented boxes: the three face axes of each box and the nine
// edge cross products. Touching counts as overlapping.
bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
  float r[3][3], absR[3][3];
  constexpr float kEps = 1e-6f;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) {
      r[i][j] = Dot(a.axes[i], b.axes[j]);
      // When two edges are nearly parallel their cross product is close to zero, and rounding
      // alone could look like a gap. The margin tips such cases towards overlap.
      absR[i][j] = std::fabs(r[i][j]) + kEps;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};

  for (size_t i = 0; i < 3; ++i) {
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // The boxes are apart on this axis if the centre distance exceeds both projected radii. Two
    // aligned unit cubes with centres 1 apart compare 1 with just over 1 and count as touching.
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (size_t j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The centre offset is held in a's frame; r turns it onto b's axis j.
    float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tb) > ra + eb[j]) return false;
  }
  // The axis is a's edge i crossed with b's edge j. It is not normalised, which is fine because
  // the distance and both radii carry the same length factor.
  for (size_t i = 0; i < 3; ++i) {
    const size_t i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (size_t j = 0; j < 3; ++j) {
      const size_t j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace platform
