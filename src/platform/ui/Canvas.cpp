/*
 * Decides whether an object is the root of an interface tree and how many screen pixels a canvas
 * unit takes there. The join and leave hooks hand the canvas to the interface module and take it
 * back; in a runtime without that module they do nothing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiModule.h"

namespace platform {

bool IsRootCanvas(const SceneObject& o) {
  if (o.GetComponent<Canvas>() == nullptr) return false;
  return o.parent() == nullptr || o.parent()->GetComponentInParent<Canvas>() == nullptr;
}

std::span<const EnumName> EnumNames(ScreenMatchMode) {
  static constexpr std::array<EnumName, 3> kNames{
      {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}}};
  return kNames;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
      case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
      case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending the logarithms mixes the ratios geometrically: 2 and 0.5 at a match of 0.5 have
    // logs 1 and -1, which meet at 0 and give a factor of 1.
    const float w = std::log2(byWidth);
    const float h = std::log2(byHeight);
    const float t = mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * t);
  }
  // The fallback of 1 keeps the result above 0, which matters because the layout divides the
  // screen size by it.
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
