#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiModule.h"

namespace platform {

bool IsRootCanvas(const SceneObject& o) {
  if (o.GetComponent<Canvas>() == nullptr) return false;
  return o.parent() == nullptr || o.parent()->GetComponentInParent<Canvas>() == nullptr;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    float t = mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(byWidth + (byHeight - byWidth) * t);
  }
  return scaleFactor > 0 ? scaleFactor : 1.0f;
}

bool Canvas::isRootCanvas() const { return attached() && IsRootCanvas(object()); }

}  // namespace platform

namespace platform {

void Canvas::JoinModules(Runtime& runtime) {
  if (auto* ui = runtime.module<UiModule>()) ui->AddCanvas(*this);
}

void Canvas::LeaveModules(Runtime& runtime) {
  if (auto* ui = runtime.module<UiModule>()) ui->RemoveCanvas(*this);
}

}  // namespace platform
