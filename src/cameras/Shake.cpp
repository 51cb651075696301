#include "cameras/Shake.h"

#include <cmath>

#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace game {

void Shake::OnFrame() {
  // Reduced motion: the element keeps its full size.
  if (StoredSettings::IsOn(runtime(), StoredSettings::kReducedMotion)) {
    transform().SetLocalScale({maxScale.x, maxScale.y, 0});
    return;
  }
  const float t =
      platform::mathf::Clamp01((std::sin(runtime().time().time() * speed) + 1.0f) * 0.5f);
  // The pulse works on flat elements: depth is not scaled, it is set to nothing.
  transform().SetLocalScale(
      {minScale.x + (maxScale.x - minScale.x) * t, minScale.y + (maxScale.y - minScale.y) * t, 0});
}

void Shake::OnDisable() { transform().SetLocalScale(maxScale); }

}  // namespace game
