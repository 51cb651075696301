/*
 * Fits a rectangle to the device's safe area by setting its anchors to fractions of the screen.
 * OnStart applies once; OnFrame applies again when the area or orientation differs from the last
 * one recorded, and skips that comparison while the device's screen version stands still. Apply
 * first has UpdateTracker claim and stretch the rectangle, then pulls in the chosen edges. The
 * fractions fit the screen only if the parent covers all of it.
 */
#include "ui/SafeAreaAdjust.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"

namespace game {

namespace {
ScreenArea AreaOf(const platform::Rect& r) { return {r.x, r.y, r.width, r.height}; }
}  // namespace

void SafeAreaAdjust::Describe(platform::Fields f) {
  f("top", top)("bottom", bottom)("left", left)("right", right)("_rectTransform", _rectTransform)(
      "_tracker", _tracker)("orientation", orientation)("lastSafeArea", lastSafeArea);
}

void SafeAreaAdjust::OnCreate() {
  _rectTransform = object().GetComponent<platform::RectTransform>();
}

void SafeAreaAdjust::OnStart() { Apply(); }

void SafeAreaAdjust::OnFrame() {
  platform::Device* d = device();
  if (d == nullptr) return;
  if (settled_ && d->screenVersion() == settledVersion_) return;
  if (AreaOf(d->safeArea()) == lastSafeArea && d->orientation() == orientation) {
    // Settles only when a comparison finds nothing left to do, so a change is applied in one frame
    // and confirmed in a later one.
    settled_ = true;
    settledVersion_ = d->screenVersion();
    return;
  }
  settled_ = false;
  orientation = d->orientation();
  Apply();
}

void SafeAreaAdjust::UpdateTracker() {
  if (!_rectTransform) _rectTransform = object().GetComponent<platform::RectTransform>();
  _tracker.Clear();
  if (!_rectTransform) return;
  _tracker.Add(*this, *_rectTransform);
  platform::RectTransform& rect = *_rectTransform;
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0, 0};
  transform().SetLocalRotation(platform::Quat::Identity());
  transform().SetLocalScale({1, 1, 1});
}

void SafeAreaAdjust::Apply() {
  _tracker.Clear();
  UpdateTracker();
  platform::Device* d = device();
  if (!_rectTransform || d == nullptr) return;
  platform::RectTransform& rect = *_rectTransform;
  if (left || right) rect.sizeDelta = {0, 0};

  const platform::Rect area = d->safeArea();
  const float w = static_cast<float>(d->screenWidth());
  const float h = static_cast<float>(d->screenHeight());
  platform::Vec2 anchorMin{0, 0};
  platform::Vec2 anchorMax{1, 1};
  rect.sizeDelta = {0, 0};
  // A screen without size leaves the rectangle stretched over its parent.
  if (w > 0 && h > 0) {
    // On a screen 2000 wide, an area at x 100 that is 1800 wide gives a right anchor of 0.95 and a
    // left one of 0.05.
    if (right) anchorMax.x = (area.x + area.width) / w;
    if (top) anchorMax.y = (area.y + area.height) / h;
    if (left) anchorMin.x = area.x / w;
    if (bottom) anchorMin.y = area.y / h;
  }
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  // Recorded last: without a rectangle Apply returns earlier, so OnFrame tries again while the
  // area still differs.
  lastSafeArea = AreaOf(area);
}

platform::Device* SafeAreaAdjust::device() const {
  if (device_ == nullptr) {
    // Kept only once the services are found; until then each call asks again.
    if (auto* services = runtime().module<platform::Services>()) device_ = &services->device();
  }
  return device_;
}

}  // namespace game
