/*
 * Each frame, turns the table about the vertical axis by the frame's share of its speed, then
 * turns the cars within its radius about the table's middle by the same rotation.
 */
#include "cameras/Turntable.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "vehicle/VehicleController.h"

namespace game {

void Turntable::OnFrame() {
  const float angle = degreesPerSecond * runtime().time().deltaTime();
  if (angle == 0) return;
  const platform::Quat turn = platform::Quat::AngleAxis(angle, platform::Vec3::Up());
  platform::Transform& table = transform();
  const platform::Vec3 middle = table.position();
  table.SetRotation(turn * table.rotation());
  riders_.clear();
  runtime().FindComponents<VehicleController>(riders_);
  for (VehicleController* car : riders_) {
    platform::Transform& t = car->transform();
    const platform::Vec3 from = t.position() - middle;
    // Squared distances are compared, and height is ignored.
    if (from.x * from.x + from.z * from.z > radius * radius) continue;
    t.SetPositionAndRotation(middle + turn * from, turn * t.rotation());
  }
}

}  // namespace game
