#include "vehicle/CameraShakeManager.h"

namespace game {

thread_local platform::Handle<CameraShakeManager> CameraShakeManager::instance;

void CameraShakeManager::OnCreate() {
  if (!instance) instance = this;
}

void CameraShakeManager::CameraShake(platform::ImpulseSource* impulseSource) {
  if (impulseSource != nullptr) impulseSource->GenerateImpulse(globalShakeForce);
}

}  // namespace game
