/*
 * Each frame, turns the running time into one sine offset and writes it to all axes of the
 * position.
 */
#include "cameras/ShakeAnimation.h"

#include <cmath>

#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void ShakeAnimation::OnFrame() {
  // Reduced motion: the object rests where the sway is centred.
  const bool still = StoredSettings::IsOn(runtime(), StoredSettings::kReducedMotion);
  const float a = still ? 0.0f : amount * std::sin(runtime().time().time() * speed);
  if (isForUiElement) {
    if (auto* rect = object().GetComponent<platform::RectTransform>())
      rect->anchoredPosition = {a, a};
    return;
  }
  // The position is replaced, not added to, so the sway is centred on the world origin wherever
  // the object was placed.
  transform().SetPosition({a, a, a});
}

}  // namespace game
