#include "platform/view/VirtualCamera.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/ViewModule.h"

namespace platform {

Vec3 VirtualCamera::CameraPosition() const {
  if (const Transform* t = follow.Get()) {
    return t->position() + (offsetInTargetSpace ? t->rotation() * followOffset : followOffset);
  }
  return transform().position();
}

Quat VirtualCamera::CameraRotation() const {
  if (const Transform* t = lookAt.Get()) {
    Vec3 dir = t->position() - CameraPosition();
    if (dir.Length() > 1e-4f) return Quat::LookRotation(dir);
  }
  return transform().rotation();
}

void VirtualCamera::OnEnable() {
  if (auto* view = runtime().module<ViewModule>()) activationStamp_ = view->NextActivationStamp();
}

}  // namespace platform
