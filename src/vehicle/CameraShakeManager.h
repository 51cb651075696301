#pragma once
// The camera shake of a race scene: each up-shift of the player's car sends one impulse from
// the car's impulse source, scaled by the scene's shake force.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/view/ImpulseSource.h"

namespace game {

class CameraShakeManager : public platform::ComponentOf<CameraShakeManager> {
 public:
  static constexpr std::string_view kTypeName = "CameraShakeManager";

  // The manager of the scene; the first live one wins, and it reads as unset once its scene
  // is gone.
  static thread_local platform::Handle<CameraShakeManager> instance;

  float globalShakeForce = 1;

  void Describe(platform::Fields f) override { f("globalShakeForce", globalShakeForce); }
  void OnCreate() override;

  void CameraShake(platform::ImpulseSource* impulseSource);
};

}  // namespace game
