#pragma once
// The root of an interface tree. A canvas that has no canvas above it covers the whole
// screen; root canvases are drawn and hit in sort order (higher on top; equal orders by
// scene order, later on top). A canvas below another one is an ordinary element.
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// How a layout made for a reference resolution meets a screen of another shape.
//   MatchWidthOrHeight: by the width ratio, the height ratio or a blend (matchWidthOrHeight).
//   Expand: by the smaller ratio, so the whole reference rectangle fits on the screen and the
//     canvas grows the other way (nothing is cut off, in portrait or on a wide window).
//   Shrink: by the larger ratio, so the canvas never exceeds the reference either way.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
std::span<const EnumName> EnumNames(ScreenMatchMode);

class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kTypeName = "Canvas";

  int32_t sortOrder = 0;
  // Screen pixels per canvas unit.
  float scaleFactor = 1.0f;
  // When set (both above 0), a layout made for this screen size is scaled to the actual
  // screen instead (screen pixels, so a high-density screen gets the same layout in more
  // pixels), as screenMatchMode says: by the width ratio at matchWidthOrHeight 0, by the
  // height ratio at 1, and by a geometric blend of the two in between.
  Vec2 referenceResolution{};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;

  void Describe(Fields f) override {
    f("sortOrder", sortOrder)("scaleFactor", scaleFactor)(
        "referenceResolution", referenceResolution)("screenMatchMode", screenMatchMode)(
        "matchWidthOrHeight", matchWidthOrHeight);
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
