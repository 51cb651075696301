#include "platform/audio/SoundEmitter.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"

namespace platform {

void SoundEmitter::PrepareToPlay(const AudioClip* clip) const {
  if (clip == nullptr || clip->made() || !attached()) return;
  auto* audio = runtime().module<AudioModule>();
  if (audio != nullptr && audio->output() != nullptr) (void)clip->data();
}

void SoundEmitter::JoinModules(Runtime& runtime) {
  if (auto* audio = runtime.module<AudioModule>()) audio->Join(*this);
}

void SoundEmitter::LeaveModules(Runtime& runtime) {
  if (auto* audio = runtime.module<AudioModule>()) audio->Leave(*this);
}

}  // namespace platform
