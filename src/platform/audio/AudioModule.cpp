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

void AudioModule::Gather() {
  emitters_.clear();
  // Objects being destroyed take no part.
  for (size_t i = 0; i < live_.size(); ++i)
    if (!live_[i]->object().destroyPending()) emitters_.push_back(live_[i]);
}

void AudioModule::Mix(Runtime&, float* out, int frames) {
  Gather();
  mixer_.Mix(emitters_, out, frames, listener_);
}

void AudioModule::Advance(int frames) {
  const int rate = mixer_.sampleRate();
  for (size_t i = 0; i < live_.size(); ++i) {
    SoundEmitter* e = live_[i];
    if (!e->busy() || e->object().destroyPending()) continue;
    if (listener_.paused && !e->playsWhileListenerPaused()) continue;  // held where it is
    e->Advance(frames, rate);
  }
}

void AudioModule::EndFrame(Runtime& runtime) {
  pendingFrames_ += static_cast<double>(runtime.time().unscaledDeltaTime()) * mixer_.sampleRate();
  auto frames = static_cast<long long>(std::floor(pendingFrames_));
  pendingFrames_ -= static_cast<double>(frames);
  if (frames <= 0) return;
  if (output_ == nullptr) {
    // No device: nothing is mixed; every emitter moves on by the frame's time in one step.
    while (frames > 0) {
      const int n = static_cast<int>(std::min<long long>(frames, 1 << 30));
      Advance(n);
      frames -= n;
    }
    return;
  }
  Gather();
  while (frames > 0) {
    const int n = static_cast<int>(std::min<long long>(frames, kChunkFrames));
    mixer_.Mix(emitters_, buffer_.data(), n, listener_);
    output_->Write(buffer_.data(), n);
    frames -= n;
  }
}

}  // namespace platform
