#include "cameras/CameraMovement.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiModule.h"

namespace game {

void CameraMovement::OnFrame() {
  auto* ui = runtime().module<platform::UiModule>();
  if (ui == nullptr || !cam) return;
  if (ui->pointerPressedThisFrame()) {
    previousPosition = ViewportPoint(ui->pointerPosition());
    return;
  }
  if (!ui->pointerHeld() || IsPointerOverUIObject()) return;

  const platform::Vec3 now = ViewportPoint(ui->pointerPosition());
  const float dx = previousPosition.x - now.x;
  platform::Transform& camTransform = cam->transform();
  if (target) camTransform.SetPosition(target->position());
  // A drag across the whole screen width turns the camera by half a turn.
  camTransform.Rotate({0, dx * -180.0f, 0}, true);
  camTransform.Translate(camTransform.forward() * -distanceToTarget);
  previousPosition = now;
}

bool CameraMovement::IsPointerOverUIObject() const {
  auto* ui = runtime().module<platform::UiModule>();
  return ui != nullptr && ui->IsPointerOverInterface();
}

// The camera draws to the whole screen, so its viewport is the screen scaled to 0..1.
platform::Vec3 CameraMovement::ViewportPoint(platform::Vec2 screenPoint) const {
  auto* ui = runtime().module<platform::UiModule>();
  const platform::Vec2 size = ui->screenSize();
  return {size.x > 0 ? screenPoint.x / size.x : 0, size.y > 0 ? screenPoint.y / size.y : 0, 0};
}

}  // namespace game
