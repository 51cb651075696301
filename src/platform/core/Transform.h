#pragma once
// The pose of a scene object: local position, rotation and scale under its parent. The world
// pose is computed once and kept until this transform or one above it changes, so reading it
// costs the same however deep the object sits.
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

class SceneObject;

class Transform : public Tracked {
 public:
  explicit Transform(SceneObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    WorldChanged();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    WorldChanged();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    WorldChanged();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

  Vec3 position() const { return World().position; }
  Quat rotation() const { return World().rotation; }
  Vec3 lossyScale() const { return World().scale; }
  // Counts the changes of the world pose (of this transform or any above it); equal counts
  // mean the object has not moved in between.
  uint32_t worldVersion() const { return worldVersion_; }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const {
    const Pose& w = World();
    return w.position + w.rotation * Scale(w.scale, local);
  }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  // Turns by Euler angles (degrees) about the object's own axes, or the world's.
  void Rotate(Vec3 eulerDeg, bool worldSpace = false);
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

 private:
  friend class SceneObject;
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const Pose& World() const {
    if (!worldValid_) ComputeWorld();
    return world_;
  }
  void ComputeWorld() const;
  // The world pose of this transform and of everything below it must be computed again.
  void WorldChanged();

  SceneObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  // A valid pose implies valid poses all the way up, so an invalid one has none valid below.
  mutable Pose world_{};
  mutable bool worldValid_ = false;
  uint32_t worldVersion_ = 0;
};

}  // namespace platform
