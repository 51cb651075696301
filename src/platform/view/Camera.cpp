#include "platform/view/Camera.h"

#include "platform/core/Runtime.h"

namespace platform {

namespace {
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

Camera* Camera::Main(Runtime& runtime) {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  Scan(runtime.activeScene(), tagged, first);
  Scan(runtime.survivors(), tagged, first);
  return tagged != nullptr ? tagged : first;
}

}  // namespace platform
