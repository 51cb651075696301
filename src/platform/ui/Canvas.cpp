#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"

namespace platform {

bool IsRootCanvas(const SceneObject& o) {
  if (o.GetComponent<Canvas>() == nullptr) return false;
  return o.parent() == nullptr || o.parent()->GetComponentInParent<Canvas>() == nullptr;
}

bool Canvas::isRootCanvas() const { return attached() && IsRootCanvas(object()); }

}  // namespace platform
