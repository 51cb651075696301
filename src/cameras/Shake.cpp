#include "cameras/Shake.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace game {

void Shake::OnFrame() {
  const float t =
      platform::mathf::Clamp01((std::sin(runtime().time().time() * speed) + 1.0f) * 0.5f);
  // The pulse works on flat elements: depth is not scaled, it is set to nothing.
  transform().SetLocalScale(
      {minScale.x + (maxScale.x - minScale.x) * t, minScale.y + (maxScale.y - minScale.y) * t, 0});
}

}  // namespace game
