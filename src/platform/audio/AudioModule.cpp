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
  awake_.reserve(64);
  buffer_.resize(2 * kChunkFrames);
}

void AudioModule::Join(SoundEmitter& e) {
  live_.Add(e);
  Wake(e);  // it may have been told to play before it went live
}

void AudioModule::Leave(SoundEmitter& e) {
  live_.Remove(e);
  std::erase(awake_, &e);
}

void AudioModule::Wake(SoundEmitter& e) {
  if (output_ != nullptr) return;  // the mixer walks every live emitter
  if (std::find(awake_.begin(), awake_.end(), &e) == awake_.end()) awake_.push_back(&e);
}

void AudioModule::SetOutput(std::unique_ptr<AudioOutput> output) {
  output_ = std::move(output);
  // Without an output from now on, every live emitter is looked at until it is idle.
  awake_.clear();
  if (output_ == nullptr)
    for (size_t i = 0; i < live_.size(); ++i) awake_.push_back(live_[i]);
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
  // Advancing one emitter changes no other and no list.
  for (size_t i = 0; i < awake_.size();) {
    SoundEmitter* e = awake_[i];
    if (e->idle()) {
      awake_.erase(awake_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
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
