#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace platform {

namespace {
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return std::fabs(b) < 1e-9f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p == nullptr ? nullptr : &p->transform();
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p == nullptr ? localPosition_ : p->TransformPoint(localPosition_);
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p == nullptr ? localRotation_ : (p->rotation() * localRotation_).Normalized();
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p == nullptr ? localScale_ : Scale(p->lossyScale(), localScale_);
}

void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  localPosition_ = par == nullptr ? p : par->InverseTransformPoint(p);
}

void Transform::SetRotation(Quat q) {
  const Transform* par = parent();
  localRotation_ = (par == nullptr ? q : par->rotation().Inverse() * q).Normalized();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return SafeDivide(rotation().Inverse() * (world - position()), lossyScale());
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
  Quat turn = Quat::Euler(eulerDeg);
  if (worldSpace) {
    SetRotation(turn * rotation());
  } else {
    localRotation_ = (localRotation_ * turn).Normalized();
  }
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  Vec3 dir = worldPoint - position();
  if (dir.Length() > 1e-6f) SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace platform
