#include "cameras/ShakeAnimation.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void ShakeAnimation::OnFrame() {
  const float a = amount * std::sin(runtime().time().time() * speed);
  if (isForUiElement) {
    if (auto* rect = object().GetComponent<platform::RectTransform>())
      rect->anchoredPosition = {a, a};
    return;
  }
  transform().SetPosition({a, a, a});
}

}  // namespace game
