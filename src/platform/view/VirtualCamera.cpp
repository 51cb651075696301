/*
 * Works out where a virtual camera stands and looks, anew on each call from the current
 * transforms. CameraPosition adds the offset to the follow target, lengthened by FramingOffset
 * when a group is set, and CameraRotation calls it to aim from that same place. OnEnable takes a
 * stamp that the view module compares when priorities are equal.
 */
#include "platform/view/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/ViewModule.h"

namespace platform {

namespace {

// The offset made long enough for the group's bounds to fit in the field of view.
Vec3 FramingOffset(const TargetGroup& group, Vec3 offset, float fovDegrees, float padding,
                   float aspect) {
  const float length = offset.Length();
  // An offset of almost no length gives no direction to back off along, and the last line would
  // divide by it.
  if (length < 1e-4f || group.IsEmpty()) return offset;
  const Bounds b = group.BoundingBox();
  // Half the box's diagonal is the radius of a sphere around it, so the fit does not depend on the
  // side it is seen from.
  const float radius = b.size.Length() * 0.5f * std::max(padding, 0.0f);
  const float halfHeight = mathf::Clamp(fovDegrees, 1.0f, 179.0f) * 0.5f * kDegToRad;
  // On a screen taller than wide the width is the tighter fit.
  const float halfWidth = std::atan(std::tan(halfHeight) * std::max(aspect, 0.05f));
  const float halfFov = std::min(halfHeight, halfWidth);
  // A radius of 5 at a half angle of 30 degrees needs 5 / 0.577 = 8.66, so an offset of length 6
  // is scaled by about 1.44.
  const float needed = radius / std::tan(halfFov);
  return needed > length ? offset * (needed / length) : offset;
}

}  // namespace

Vec3 VirtualCamera::CameraPosition() const {
  if (const Transform* t = follow.Get()) {
    const Vec3 own = followOffset + transform().localPosition();
    Vec3 offset = offsetInTargetSpace ? t->rotation() * own : own;
    if (const TargetGroup* g = frameGroup.Get()) {
      const auto* view = runtime().module<ViewModule>();
      offset = FramingOffset(*g, offset, fieldOfView, framePadding,
                             view != nullptr ? view->screenAspect() : 16.0f / 9.0f);
    }
    return t->position() + offset;
  }
  return transform().position();
}

Quat VirtualCamera::CameraRotation() const {
  if (const Transform* t = lookAt.Get()) {
    Vec3 dir = t->position() + lookAtOffset - CameraPosition();
    // With the target almost at the camera there is no direction to face, so the object's own
    // rotation is used.
    if (dir.Length() > 1e-4f) return Quat::LookRotation(dir);
  }
  return transform().rotation();
}

void VirtualCamera::OnEnable() {
  if (auto* view = runtime().module<ViewModule>()) activationStamp_ = view->NextActivationStamp();
}

void VirtualCamera::JoinModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->virtualCameras().Add(*this);
}

void VirtualCamera::LeaveModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->virtualCameras().Remove(*this);
}

}  // namespace platform
