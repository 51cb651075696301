#pragma once
// The root of an interface tree. A canvas that has no canvas above it covers the whole
// screen; root canvases are drawn and hit in sort order (higher on top; equal orders by
// scene order, later on top). A canvas below another one is an ordinary element.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kTypeName = "Canvas";

  int32_t sortOrder = 0;
  // Screen pixels per canvas unit.
  float scaleFactor = 1.0f;
  // When set (both above 0), a layout made for this screen size is scaled to the actual
  // screen instead: by the width ratio at matchWidthOrHeight 0, by the height ratio at 1,
  // and by a geometric blend of the two in between.
  Vec2 referenceResolution{};
  float matchWidthOrHeight = 0;

  void Describe(Fields f) override {
    f("sortOrder", sortOrder)("scaleFactor", scaleFactor)(
        "referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight);
  }

  bool isRootCanvas() const;
  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFactorFor(Vec2 screenSize) const;

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

// Whether the object carries a canvas and no canvas is above it.
bool IsRootCanvas(const SceneObject& object);

}  // namespace platform
