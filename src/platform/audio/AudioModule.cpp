#include "platform/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace platform {

namespace {
constexpr int kChunkFrames = 1024;
}

AudioModule::AudioModule(int sampleRate, int maxVoices) : mixer_(sampleRate, maxVoices) {
  emitters_.reserve(256);
  buffer_.resize(2 * kChunkFrames);
}

void AudioModule::SetVolume(float v) { listener_.volume = mathf::Clamp01(v); }

void AudioModule::Gather(Runtime& runtime) {
  emitters_.clear();
  runtime.FindComponents<SoundEmitter>(emitters_);
  // Disabled components and objects being destroyed take no part.
  std::erase_if(emitters_, [](SoundEmitter* e) {
    return !e->isActiveAndEnabled() || e->object().destroyPending();
  });
}

void AudioModule::Mix(Runtime& runtime, float* out, int frames) {
  Gather(runtime);
  mixer_.Mix(emitters_, out, frames, listener_);
}

void AudioModule::EndFrame(Runtime& runtime) {
  pendingFrames_ += static_cast<double>(runtime.time().unscaledDeltaTime()) * mixer_.sampleRate();
  auto frames = static_cast<long long>(std::floor(pendingFrames_));
  pendingFrames_ -= static_cast<double>(frames);
  if (frames <= 0) return;
  Gather(runtime);
  if (output_ == nullptr) {
    // No device: every emitter moves on by the frame's time in one step.
    while (frames > 0) {
      const int n = static_cast<int>(std::min<long long>(frames, 1 << 30));
      mixer_.Mix(emitters_, nullptr, n, listener_);
      frames -= n;
    }
    return;
  }
  while (frames > 0) {
    const int n = static_cast<int>(std::min<long long>(frames, kChunkFrames));
    mixer_.Mix(emitters_, buffer_.data(), n, listener_);
    output_->Write(buffer_.data(), n);
    frames -= n;
  }
}

}  // namespace platform
