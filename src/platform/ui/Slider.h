#pragma once
// A value between minValue and maxValue, set by code or dragged by the pointer from left
// (minimum) to right (maximum) across the slider's rectangle.
#include "platform/core/Event.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Slider : public ComponentOf<Slider, PointerReceiver> {
 public:
  static constexpr std::string_view kTypeName = "Slider";

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  // Optional parts the slider lays out: the fill spans up to the value, the handle sits at it.
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;

  Event<float> onValueChanged;

  void Describe(Fields f) override;

  // Always within the bounds (and whole when wholeNumbers is set).
  float value() const { return Constrain(value_); }
  // Notifies onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override { LayOutParts(); }
  void OnPointerPress(const PointerData& p) override { DragTo(p.position); }
  void OnPointerDrag(const PointerData& p) override { DragTo(p.position); }

 private:
  float Constrain(float v) const;
  void DragTo(Vec2 screenPosition);
  void LayOutParts();

  float value_ = 0;
};

}  // namespace platform
