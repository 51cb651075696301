/*
 * Derives world poses from local ones and caches them. ComputeWorld goes through the parent's pose
 * and marks the result valid; WorldChanged clears that mark down the subtree. World setters
 * convert to local values through the parent, then invalidate.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace platform {

// The transform is ended with its object (Runtime), so it shares the object's life token.
Transform::Transform(SceneObject& owner) : Tracked(SharedLife{}, owner), owner_(&owner) {}

namespace {
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  // A flattened axis yields 0 instead of infinity.
  auto d = [](float a, float b) { return std::fabs(b) < 1e-9f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p == nullptr ? nullptr : &p->transform();
}

void Transform::ComputeWorld() const {
  const Transform* p = parent();
  if (p == nullptr) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const Pose& up = p->World();
    // With an unrotated parent at x = 10 and scale 2, a local x of 1 lands at 12.
    world_.position = up.position + up.rotation * Scale(up.scale, localPosition_);
    world_.rotation = (up.rotation * localRotation_).Normalized();
    world_.scale = Scale(up.scale, localScale_);
  }
  worldValid_ = true;
}

void Transform::WorldChanged() {
  // Repeated moves without a read in between thus reach the watchers once.
  if (!worldValid_) return;  // nothing below holds a valid pose either
  worldValid_ = false;
  ++worldVersion_;
  if (owner_->moveWatchers_ != 0) owner_->TellMoved();
  for (SceneObject* child : owner_->children()) child->transform().WorldChanged();
}

void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  localPosition_ = par == nullptr ? p : par->InverseTransformPoint(p);
  WorldChanged();
}

void Transform::SetRotation(Quat q) {
  const Transform* par = parent();
  localRotation_ = (par == nullptr ? q : par->rotation().Inverse() * q).Normalized();
  WorldChanged();
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return SafeDivide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
  Quat turn = Quat::Euler(eulerDeg);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    SetRotation(turn * rotation());
  } else {
    SetLocalRotation(localRotation_ * turn);
  }
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  Vec3 dir = worldPoint - position();
  // A point at the object's own position gives no direction, so the rotation stays.
  if (dir.Length() > 1e-6f) SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace platform
