#pragma once
// The layout rectangle of an interface element, placed inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (origin at its bottom left); when both
// anchors coincide the element has a fixed size (sizeDelta), when they differ the element
// stretches with the parent and sizeDelta is added to the stretched size. The pivot is the
// fraction of the element's own rectangle that sits at the anchored position.
//
// Rectangles are in canvas units with the origin at the bottom left. A root canvas covers the
// screen; an object without a rectangle transform fills its parent. Rotation and scale of the
// node do not change the layout rectangle: the drawer turns and scales the element about its
// pivot.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{};
  // The rectangle covers its whole root canvas, whatever its parent's rectangle (a dimmed
  // backdrop behind a page that keeps to the safe area still covers the notch strip).
  bool coverScreen = false;

  void Describe(Fields f) override {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta)(
        "anchoredPosition", anchoredPosition)("coverScreen", coverScreen);
  }

  // Distance of the lower-left / upper-right corner from the lower-left / upper-right anchor.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  // Moves that corner alone; the opposite corner stays where it is.
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Covers the parent exactly.
  void StretchToParent();

  // The rectangle inside a parent of the given size, relative to the parent's lower-left corner.
  Rect RectInParentOfSize(Vec2 parentSize) const;
  // The rectangle relative to the parent's lower-left corner (canvas units).
  Rect RectInParent() const;
  // The rectangle on screen (pixels, origin at the bottom left of the screen).
  Rect ScreenRect() const;
};

// The screen rectangle of any object in an interface tree (see the rules above).
Rect ScreenRectOf(const SceneObject& object);
// The turn of an element on screen, degrees counter-clockwise (its node's z angle).
float ScreenRotationOf(const SceneObject& object);
// Its canvas-unit rectangle relative to the root canvas, and the canvas's scale factor.
Rect CanvasRectOf(const SceneObject& object, float* scaleFactor = nullptr);

}  // namespace platform
