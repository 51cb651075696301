/*
 * Works out where interface elements lie from their anchors, pivot, size and position. Layout()
 * climbs from an object to its root canvas and places each rectangle inside its parent's on the
 * way back. CanvasRectOf() returns that result in canvas units, and ScreenRectOf() multiplies it
 * by the canvas's scale to get pixels. Nothing is cached, so each query walks the chain again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"

namespace platform {

namespace {

Vec2 ScreenSizeFor(const SceneObject& object) {
  if (auto* ui = object.runtime().module<UiModule>()) return ui->screenSize();
  return {static_cast<float>(UiModule::kDefaultScreenWidth),
          static_cast<float>(UiModule::kDefaultScreenHeight)};
}

// The canvas-unit rectangle of o relative to its root canvas (or to the screen when it
// hangs below no canvas), with the canvas's scale factor.
Rect Layout(const SceneObject& o, Vec2 screen, float& scale) {
  if (IsRootCanvas(o)) {
    scale = o.GetComponent<Canvas>()->ScaleFactorFor(screen);
    // The canvas is measured in its own units: a 1600 by 900 screen at scale 2 gives 800 by 450.
    return {0, 0, screen.x / scale, screen.y / scale};
  }
  Rect parent{0, 0, screen.x, screen.y};
  // This stands only when no root canvas is found; otherwise the recursive call overwrites it with
  // that canvas's factor.
  scale = 1;
  const auto* rt = o.GetComponent<RectTransform>();
  if (rt != nullptr && rt->coverScreen) {
    const SceneObject* root = o.parent();
    while (root != nullptr && !IsRootCanvas(*root)) root = root->parent();
    if (root != nullptr) return Layout(*root, screen, scale);
    return parent;
  }
  if (o.parent() != nullptr) parent = Layout(*o.parent(), screen, scale);
  if (rt == nullptr) return parent;
  Rect local = rt->RectInParentOfSize({parent.width, parent.height});
  return {parent.x + local.x, parent.y + local.y, local.width, local.height};
}

}  // namespace

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // The difference must be taken before either field changes, since offsetMin() reads both. With
  // size 100, pivot 0.5 and position 0, moving the lower offset from -50 to -30 gives size 80 and
  // position 10, so the upper offset stays at 50.
  Vec2 d = v - offsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + Vec2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

Rect RectTransform::RectInParentOfSize(Vec2 parentSize) const {
  Vec2 lo{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
  Vec2 hi{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
  // For a parent 200 wide, anchors 0.25 and 0.75 lie at 50 and 150; a sizeDelta of 20 makes the
  // width 120. With pivot 0.5 and position 0 the pivot is at 100, so the left edge is at 40.
  Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  // The pivot sits at the anchored position, measured from the pivot's share of the anchors.
  Vec2 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
          lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::RectInParent() const {
  // A detached rectangle has no parent to measure, so a zero size stands in and the anchors
  // contribute nothing.
  if (!attached()) return RectInParentOfSize(Vec2{});
  const SceneObject& o = object();
  Vec2 screen = ScreenSizeFor(o);
  Vec2 parentSize = screen;
  if (o.parent() != nullptr) {
    float scale = 1;
    Rect p = Layout(*o.parent(), screen, scale);
    parentSize = {p.width, p.height};
  }
  return RectInParentOfSize(parentSize);
}

Rect RectTransform::ScreenRect() const {
  if (!attached()) return {};
  return ScreenRectOf(object());
}

float ScreenRotationOf(const SceneObject& object) {
  float z = object.transform().eulerAngles().z;
  // Angles above 180 become negative turns: 350 gives -10, while 180 stays as it is.
  return z > 180 ? z - 360 : z;
}

Rect CanvasRectOf(const SceneObject& object, float* scaleFactor) {
  float scale = 1;
  Rect r = Layout(object, ScreenSizeFor(object), scale);
  if (scaleFactor != nullptr) *scaleFactor = scale;
  return r;
}

Rect ScreenRectOf(const SceneObject& object) {
  float s = 1;
  Rect r = CanvasRectOf(object, &s);
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace platform
