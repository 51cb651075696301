/*
 * Picks the main camera, widens the view on narrow screens, and adds cameras to the view module's
 * list or removes them as they join and leave.
 */
#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/ViewModule.h"

namespace platform {

namespace {
// Stops at the first tagged camera. Both results carry over between calls, so an untagged camera
// from an earlier scan keeps its place as the fallback.
void Scan(const Scene& scene, Camera*& tagged, Camera*& first) {
  for (const auto& o : scene.objects()) {
    if (tagged != nullptr) return;
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    Camera* c = o->GetComponent<Camera>();
    if (c == nullptr || !c->enabled()) continue;
    if (o->CompareTag(Camera::kMainTag)) tagged = c;
    if (first == nullptr) first = c;
  }
}
}  // namespace

float Camera::VerticalFieldOfView(float aspect) const {
  // Written as negated tests so that NaN also falls back to the plain field of view.
  if (!(keepWidthOfAspect > 0) || !(aspect > 0) || aspect >= keepWidthOfAspect) return fieldOfView;
  // Widens the half-angle's tangent by the ratio of the shapes: 60 degrees kept for shape 2
  // becomes about 98 at aspect 1.
  const float halfTan = std::tan(fieldOfView * 0.5f * kDegToRad) * keepWidthOfAspect / aspect;
  return std::min(2 * std::atan(halfTan) / kDegToRad, 150.0f);
}

Camera* Camera::Main(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) return view->MainCamera();
  // Without a view module (a bare runtime in a test) the scenes are searched.
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  Scan(runtime.activeScene(), tagged, first);
  Scan(runtime.survivors(), tagged, first);
  return tagged != nullptr ? tagged : first;
}

void Camera::JoinModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->cameras().Add(*this);
}

void Camera::LeaveModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->cameras().Remove(*this);
}

}  // namespace platform
