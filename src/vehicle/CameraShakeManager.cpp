#include "vehicle/CameraShakeManager.h"

#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"

namespace game {

thread_local platform::Handle<CameraShakeManager> CameraShakeManager::instance;

void CameraShakeManager::OnCreate() {
  if (!instance) instance = this;
}

void CameraShakeManager::CameraShake(platform::ImpulseSource* impulseSource) {
  // A player who asked for reduced motion gets no camera shake.
  if (attached() && StoredSettings::IsOn(runtime(), StoredSettings::kReducedMotion)) return;
  if (impulseSource != nullptr) impulseSource->GenerateImpulse(globalShakeForce);
}

}  // namespace game
