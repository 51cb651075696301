#include "platform/audio/Mixer.h"

#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      maxVoices_(std::max(0, maxVoices)) {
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

  const float master = mathf::Clamp01(listener.volume);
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

  if (out != nullptr) {
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i)
      out[i] = mathf::Clamp(out[i], -1.0f, 1.0f);
  }
}

}  // namespace platform
