/*
 * Each late frame, eases this object towards the centre of its live targets plus offset, then
 * eases the camera's field of view towards a value set by their spread in x. Targets whose objects
 * are gone are passed over, and with none left both steps are skipped, so the view stays as it
 * was.
 */
#include "cameras/MultipleTargetCamera.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

void MultipleTargetCamera::OnStart() { cam = object().GetComponent<platform::Camera>(); }

void MultipleTargetCamera::OnLateFrame() {
  if (!HasTargets()) return;
  Move();
  Zoom();
}

void MultipleTargetCamera::Move() {
  const platform::Vec3 goal = GetCenterPoint() + offset;
  transform().SetPosition(platform::mathf::SmoothDamp(transform().position(), goal, velocity,
                                                      smoothTime, runtime().time().deltaTime()));
}

void MultipleTargetCamera::Zoom() {
  if (!cam) return;
  const float fov = cam->fieldOfView;
  // Closes a share of the gap equal to the frame time: at 0.02 s, 2 % of it. The clamp keeps a
  // frame longer than a second from overshooting.
  cam->fieldOfView =
      fov + (ZoomGoal() - fov) * platform::mathf::Clamp01(runtime().time().deltaTime());
}

float MultipleTargetCamera::ZoomGoal() const {
  const float d = GetGreatestDistance();
  // With the default limits, a spread of 50 gives 60 + 35 * 0.5 = 77.5.
  return maxZoom + (minZoom - maxZoom) * platform::mathf::Clamp01(d / 100.0f);
}

float MultipleTargetCamera::GetGreatestDistance() const { return TargetBounds().size.x; }

platform::Vec3 MultipleTargetCamera::GetCenterPoint() const {
  if (targets.size() == 1 && targets[0]) return targets[0]->position();
  return TargetBounds().center;
}

bool MultipleTargetCamera::HasTargets() const {
  for (const auto& t : targets)
    if (t) return true;
  return false;
}

// A box that starts at the first live target with no size and grows around the others;
// targets whose objects are gone are left out.
platform::Bounds MultipleTargetCamera::TargetBounds() const {
  bool first = true;
  platform::Vec3 lo{}, hi{};
  for (const auto& t : targets) {
    if (!t) continue;
    const platform::Vec3 p = t->position();
    if (first) {
      lo = hi = p;
      first = false;
      continue;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace game
