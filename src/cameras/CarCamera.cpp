/*
 * Eases the camera towards its target plus an offset measured once, at creation.
 */
#include "cameras/CarCamera.h"

#include "platform/core/Runtime.h"

namespace game {

void CarCamera::OnCreate() {
  if (target) _offset = transform().position() - target->position();
}

void CarCamera::OnLateFrame() {
  if (!target) return;
  const platform::Vec3 goal = target->position() + _offset;
  // _currentVelocity must persist between frames, because SmoothDamp continues from it.
  transform().SetPosition(platform::mathf::SmoothDamp(
      transform().position(), goal, _currentVelocity, smoothTime, runtime().time().deltaTime()));
}

}  // namespace game
