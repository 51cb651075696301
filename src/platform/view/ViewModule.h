#pragma once
// The camera brain: at the end of every frame it moves target groups to their centres, picks
// the live virtual camera, and puts the main camera at its pose and field of view plus the
// shake of the impulses still dying away. Add it before a drawing module, which then sees
// this frame's camera.
#include <array>
#include <cstdint>

#include "platform/core/Runtime.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/VirtualCamera.h"

namespace platform {

class ViewModule : public RuntimeModule {
 public:
  static constexpr size_t kMaxImpulses = 8;

  void EndFrame(Runtime& runtime) override;
  // Runs the brain now (tests, or a drawer that needs it before the end of the frame).
  void UpdateCameras(Runtime& runtime);

  // The virtual camera chosen in the last update, if any.
  VirtualCamera* liveCamera() const { return live_.Get(); }
  // The shake added to the main camera in the last update.
  Vec3 shakeOffset() const { return shake_; }

  void AddImpulse(const Impulse& impulse);
  uint64_t NextActivationStamp() { return ++activations_; }

  // The screen's width over its height, which the cameras frame their groups for (a
  // backend with a window sets it as the window changes).
  float screenAspect() const { return aspect_; }
  void SetScreenAspect(float aspect) {
    if (aspect > 0) aspect_ = aspect;
  }

  // The shake of the given impulses at a game time (each dies away over its duration).
  static Vec3 ShakeAt(const Impulse& impulse, double now);

 private:
  void UpdateGroups(Runtime& runtime);
  VirtualCamera* PickLive(Runtime& runtime) const;
  Vec3 CurrentShake(double now);

  Handle<VirtualCamera> live_;
  std::array<Impulse, kMaxImpulses> impulses_{};
  size_t nextImpulse_ = 0;
  Vec3 shake_{};
  uint64_t activations_ = 0;
  float aspect_ = 16.0f / 9.0f;
};

}  // namespace platform
