#include "platform/view/ViewModule.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/view/Camera.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"

namespace platform {

namespace {

template <class T, class Fn>
void ForEachLive(Runtime& runtime, Fn&& fn) {
  for (Scene* scene : {&runtime.activeScene(), &runtime.survivors()}) {
    for (const auto& o : scene->objects()) {
      if (o->destroyPending() || !o->activeInHierarchy()) continue;
      for (const auto& c : o->components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t != nullptr && t->IsAlive() && t->enabled()) fn(*t);
      }
    }
  }
}

}  // namespace

void ViewModule::EndFrame(Runtime& runtime) { UpdateCameras(runtime); }

void ViewModule::UpdateGroups(Runtime& runtime) {
  ForEachLive<TargetGroup>(runtime, [](TargetGroup& g) {
    if (!g.IsEmpty()) g.transform().SetPosition(g.WeightedCenter());
  });
}

VirtualCamera* ViewModule::PickLive(Runtime& runtime) const {
  VirtualCamera* best = nullptr;
  ForEachLive<VirtualCamera>(runtime, [&best](VirtualCamera& v) {
    if (best == nullptr || v.priority > best->priority ||
        (v.priority == best->priority && v.activationStamp() > best->activationStamp())) {
      best = &v;
    }
  });
  return best;
}

void ViewModule::UpdateCameras(Runtime& runtime) {
  UpdateGroups(runtime);
  VirtualCamera* live = PickLive(runtime);
  live_ = live;
  shake_ = CurrentShake(runtime.time().timeAsDouble());
  Camera* main = Camera::Main(runtime);
  if (main == nullptr) return;
  if (live != nullptr) {
    main->transform().SetPositionAndRotation(live->CameraPosition() + shake_,
                                             live->CameraRotation());
    main->fieldOfView = live->fieldOfView;
  }
}

void ViewModule::AddImpulse(const Impulse& impulse) {
  impulses_[nextImpulse_] = impulse;
  nextImpulse_ = (nextImpulse_ + 1) % kMaxImpulses;
}

Vec3 ViewModule::ShakeAt(const Impulse& impulse, double now) {
  const double age = now - impulse.startTime;
  if (impulse.duration <= 0 || age < 0 || age >= impulse.duration) return {};
  const float left = 1.0f - static_cast<float>(age) / impulse.duration;
  const float envelope = left * left;
  const float phase =
      2.0f * std::numbers::pi_v<float> * impulse.frequency * static_cast<float>(age);
  // Along the impulse's direction, with a smaller sideways wobble out of step with it.
  Vec3 side = Cross(impulse.direction, Vec3::Forward());
  if (side.Length() < 1e-3f) side = Vec3::Right();
  side = side.Normalized();
  const float a = impulse.force * impulse.amplitude * envelope;
  return impulse.direction * (a * std::sin(phase + 0.5f)) +
         side * (0.5f * a * std::cos(1.3f * phase));
}

Vec3 ViewModule::CurrentShake(double now) {
  Vec3 sum{};
  for (const auto& i : impulses_) sum += ShakeAt(i, now);
  return sum;
}

}  // namespace platform
