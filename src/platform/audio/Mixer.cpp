#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace platform {

namespace {

// How long the limiter takes to let the level back up after a peak (seconds).
constexpr float kReleaseSeconds = 0.25f;

}  // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      maxVoices_(std::max(0, maxVoices)),
      releasePerFrame_(1.0f -
                       std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate_)))) {
  candidates_.reserve(256);
  silent_.reserve(256);
}

void Mixer::SetMaxVoices(int n) { maxVoices_ = std::max(0, n); }

void Mixer::Mix(std::span<SoundEmitter* const> emitters, float* out, int frames,
                const ListenerState& listener) {
  voicesInUse_ = 0;
  if (frames <= 0) return;
  if (out != nullptr) std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);

  candidates_.clear();
  silent_.clear();
  for (size_t i = 0; i < emitters.size(); ++i) {
    SoundEmitter* e = emitters[i];
    if (e == nullptr) continue;
    if (listener.paused && !e->playsWhileListenerPaused()) continue;  // held where it is
    if (e->wantsVoice()) {
      candidates_.push_back({e, mathf::Clamp(e->mixPriority(), 0, 256), i});
    } else {
      silent_.push_back(e);  // waiting for a delayed start, or idle
    }
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });

  // A stored volume that is not a number counts as the default, full volume.
  const float master = std::isfinite(listener.volume) ? mathf::Clamp01(listener.volume) : 1.0f;
  const size_t voiced = std::min(candidates_.size(), static_cast<size_t>(maxVoices_));
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const bool heard = i < voiced;
    candidates_[i].emitter->Render(heard ? out : nullptr, frames, sampleRate_, master);
  }
  // A delayed start may begin inside this block; it is heard when a voice is spare.
  size_t spare = static_cast<size_t>(maxVoices_) - voiced;
  for (SoundEmitter* e : silent_) {
    e->Render(spare > 0 ? out : nullptr, frames, sampleRate_, master);
    if (spare > 0 && e->wantsVoice()) --spare;
  }
  voicesInUse_ = out != nullptr ? static_cast<int>(voiced) : 0;

  if (out != nullptr) Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    float& l = out[2 * f];
    float& r = out[2 * f + 1];
    l = std::isfinite(l) ? l * headroom_ : 0.0f;
    r = std::isfinite(r) ? r * headroom_ : 0.0f;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // Down at once to what the peak allows; back up slowly.
    const float allowed = peak * limiterGain_ > kCeiling ? kCeiling / peak : 1.0f;
    if (allowed < limiterGain_) {
      limiterGain_ = allowed;
    } else {
      limiterGain_ += (std::min(1.0f, allowed) - limiterGain_) * releasePerFrame_;
      if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    }
    l *= limiterGain_;
    r *= limiterGain_;
  }
}

}  // namespace platform
