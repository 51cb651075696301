/*
 * Keeps a value within its bounds and places the fill and handle to match. Changes by code or by
 * dragging go through SetValueWithoutNotify, which constrains and stores the value, then moves the
 * anchors; SetValue adds the event when the value differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace platform {

void Slider::Describe(Fields f) {
  f("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value_)(
      "interactable", interactable)("fillRect", fillRect)("handleRect", handleRect);
}

float Slider::Constrain(float v) const {
  // The bounds may be given in reverse, so they are ordered before the clamp.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  LayOutParts();
}

void Slider::SetValue(float v) {
  // The old value is read through value(), since the public bounds may have changed after value_
  // was stored.
  float before = value();
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below.
  if (mathf::Approximately(minValue, maxValue)) return 0;
  return mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * mathf::Clamp01(t));
}

void Slider::DragTo(Vec2 screenPosition) {
  if (!interactable || !attached()) return;
  Rect r = ScreenRectOf(object());
  if (r.width <= 0) return;
  SetNormalizedValue((screenPosition.x - r.x) / r.width);
}

void Slider::LayOutParts() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = t;
    handle->anchorMax.x = t;
  }
}

}  // namespace platform
