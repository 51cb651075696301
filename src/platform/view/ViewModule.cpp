/*
 * Runs the view's end of frame: particle systems first, then, if the scene is drawn, the cameras.
 * UpdateCameras moves the target groups before it reads any virtual camera, since one may follow a
 * group and needs its new position. Impulses sit in a ring of fixed size, and ShakeAt works out
 * each one's share from its start and the current time, with nothing to step from frame to frame.
 */
#include "platform/view/ViewModule.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/view/Camera.h"
#include "platform/view/ParticleSystem.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"

namespace platform {

void ViewModule::EndFrame(Runtime& runtime) {
  const float dt = runtime.time().deltaTime();
  // By index: advancing a system changes no list.
  for (size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem& p = *particles_[i];
    // Where nothing draws, a system that neither emits nor holds particles has nothing to do.
    if (!sceneDrawn_ && !p.isPlaying() && p.particleCount() == 0) continue;
    if (!p.object().destroyPending()) p.Advance(dt, sceneDrawn_);
  }
  if (sceneDrawn_) UpdateCameras(runtime);
}

bool ViewModule::SceneDrawn(const Runtime& runtime) {
  const auto* view = runtime.module<ViewModule>();
  return view == nullptr || view->sceneDrawn();
}

void ViewModule::UpdateGroups() {
  groups_.ForEach([](TargetGroup& g) {
    if (!g.object().destroyPending() && !g.IsEmpty()) g.transform().SetPosition(g.WeightedCenter());
  });
}

VirtualCamera* ViewModule::PickLive() {
  VirtualCamera* best = nullptr;
  virtualCameras_.ForEach([&best](VirtualCamera& v) {
    if (v.object().destroyPending()) return;
    // Priority decides first and the stamp only breaks a tie: of two cameras at priority 10 with
    // stamps 3 and 7, the one with 7 wins.
    if (best == nullptr || v.priority > best->priority ||
        (v.priority == best->priority && v.activationStamp() > best->activationStamp())) {
      best = &v;
    }
  });
  return best;
}

void ViewModule::UpdateCameras(Runtime& runtime) {
  UpdateGroups();
  VirtualCamera* live = PickLive();
  // Stored before the main camera is looked up, so liveCamera and shakeOffset are up to date even
  // when there is none.
  live_ = live;
  shake_ = CurrentShake(runtime.time().timeAsDouble());
  Camera* main = MainCamera();
  if (main == nullptr) return;
  if (live != nullptr) {
    // The shake moves the position only. The rotation is worked out from the unshaken place, so
    // the aim does not swing with it.
    main->transform().SetPositionAndRotation(live->CameraPosition() + shake_,
                                             live->CameraRotation());
    main->fieldOfView = live->fieldOfView;
  }
}

Camera* ViewModule::MainCamera() {
  Camera* first = nullptr;
  for (size_t i = 0; i < cameras_.size(); ++i) {
    Camera* c = cameras_[i];
    if (c->object().destroyPending()) continue;
    if (c->object().CompareTag(Camera::kMainTag)) return c;
    if (first == nullptr) first = c;
  }
  return first;
}

void ViewModule::AddImpulse(const Impulse& impulse) {
  // The slot written longest ago is replaced: the ninth impulse takes the place of the first, even
  // if that one is still shaking.
  impulses_[nextImpulse_] = impulse;
  nextImpulse_ = (nextImpulse_ + 1) % kMaxImpulses;
}

Vec3 ViewModule::ShakeAt(const Impulse& impulse, double now) {
  const double age = now - impulse.startTime;
  // This also keeps a duration of zero out of the division below.
  if (impulse.duration <= 0 || age < 0 || age >= impulse.duration) return {};
  const float left = 1.0f - static_cast<float>(age) / impulse.duration;
  // Squaring makes the shake drop quickly and end softly: halfway through, left is 0.5 and the
  // envelope 0.25.
  const float envelope = left * left;
  const float phase =
      2.0f * std::numbers::pi_v<float> * impulse.frequency * static_cast<float>(age);
  // Along the impulse's direction, with a smaller sideways wobble out of step with it.
  Vec3 side = Cross(impulse.direction, Vec3::Forward());
  // A direction along the forward axis gives a cross product of almost zero, which has no
  // direction to normalize.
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
