/*
 * Ties an emitter to the audio module: the pointer taken on joining is what waking and leaving go
 * through, so both do nothing without a module.
 */
#include "platform/audio/SoundEmitter.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"

namespace platform {

void SoundEmitter::PrepareToPlay(const AudioClip* clip) const {
  if (clip == nullptr || clip->made() || !attached()) return;
  auto* audio = runtime().module<AudioModule>();
  // The result is dropped: the call is made only so the samples exist.
  if (audio != nullptr && audio->output() != nullptr) (void)clip->data();
}

void SoundEmitter::Wake() {
  if (audio_ != nullptr) audio_->Wake(*this);
}

void SoundEmitter::JoinModules(Runtime& runtime) {
  audio_ = runtime.module<AudioModule>();
  if (audio_ != nullptr) audio_->Join(*this);
}

void SoundEmitter::LeaveModules(Runtime&) {
  if (audio_ != nullptr) audio_->Leave(*this);
  audio_ = nullptr;
}

}  // namespace platform
