#pragma once
// The camera brain: at the end of every frame it moves target groups to their centres, picks
// the live virtual camera, and puts the main camera at its pose and field of view plus the
// shake of the impulses still dying away. Add it before a drawing module, which then sees
// this frame's camera.
#include <array>
#include <cstdint>

#include "platform/core/ComponentList.h"
#include "platform/core/Runtime.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/VirtualCamera.h"

namespace platform {

class Camera;
class Light;
class MeshShape;
class ParticleSystem;
class TargetGroup;

// The module also keeps the live (active and enabled) cameras, target groups, virtual cameras
// and what a drawer draws (shapes, lights, particle systems), in scene order; each of them
// joins its list on enable and leaves it on disable. At the end of the frame, once every
// update is done, it advances the particle systems and then runs the camera brain.
class ViewModule : public RuntimeModule {
 public:
  static constexpr size_t kMaxImpulses = 8;

  void EndFrame(Runtime& runtime) override;
  // Runs the brain now (tests, or a drawer that needs it before the end of the frame).
  void UpdateCameras(Runtime& runtime);

  // Whether anything draws the scene (a window does; a headless run does not). What exists
  // only for the eye skips its work while nothing draws: the camera brain, particles, the
  // bodies' and wheels' motion. The runtime of a test draws, as far as it knows.
  bool sceneDrawn() const { return sceneDrawn_; }
  void SetSceneDrawn(bool drawn) { sceneDrawn_ = drawn; }
  // The same for a runtime without a view module: drawn.
  static bool SceneDrawn(const Runtime& runtime);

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

  // The camera tagged "MainCamera", else the first live one; nullptr when there is none.
  Camera* MainCamera();

  TypedComponentList<Camera>& cameras() { return cameras_; }
  TypedComponentList<TargetGroup>& targetGroups() { return groups_; }
  TypedComponentList<VirtualCamera>& virtualCameras() { return virtualCameras_; }
  TypedComponentList<MeshShape>& meshShapes() { return shapes_; }
  TypedComponentList<Light>& lights() { return lights_; }
  TypedComponentList<ParticleSystem>& particleSystems() { return particles_; }

 private:
  void UpdateGroups();
  VirtualCamera* PickLive();
  Vec3 CurrentShake(double now);

  TypedComponentList<Camera> cameras_{8};
  TypedComponentList<TargetGroup> groups_{8};
  TypedComponentList<VirtualCamera> virtualCameras_{16};
  TypedComponentList<MeshShape> shapes_{512};
  TypedComponentList<Light> lights_{32};
  TypedComponentList<ParticleSystem> particles_{32};

  Handle<VirtualCamera> live_;
  std::array<Impulse, kMaxImpulses> impulses_{};
  size_t nextImpulse_ = 0;
  Vec3 shake_{};
  uint64_t activations_ = 0;
  bool sceneDrawn_ = true;
  float aspect_ = 16.0f / 9.0f;
};

}  // namespace platform
