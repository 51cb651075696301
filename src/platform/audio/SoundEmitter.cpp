#include "platform/audio/SoundEmitter.h"

#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"

namespace platform {

void SoundEmitter::JoinModules(Runtime& runtime) {
  if (auto* audio = runtime.module<AudioModule>()) audio->Join(*this);
}

void SoundEmitter::LeaveModules(Runtime& runtime) {
  if (auto* audio = runtime.module<AudioModule>()) audio->Leave(*this);
}

}  // namespace platform
