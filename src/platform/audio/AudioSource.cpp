#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace platform {

void AudioSource::Play() {
  PrepareToPlay(clip.Get());
  Wake();
  paused_ = false;
  delay_ = 0;
  main_.Start(clip, loop);
  playing_ = main_.active;
}

void AudioSource::PlayDelayed(float seconds) {
  Play();
  if (playing_) delay_ = std::max(0.0f, seconds);
}

void AudioSource::PlayOneShot(const Handle<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  PrepareToPlay(oneShot.Get());
  Wake();
  // A free slot, else the oldest one-shot gives way.
  size_t slot = nextOneShot_;
  for (size_t i = 0; i < kOneShots; ++i) {
    if (!oneShots_[i].voice.active) {
      slot = i;
      break;
    }
  }
  oneShots_[slot].voice.Start(oneShot, false);
  oneShots_[slot].volumeScale = volumeScale;
  nextOneShot_ = (slot + 1) % kOneShots;
}

void AudioSource::Stop() {
  main_.Stop();
  for (auto& s : oneShots_) s.voice.Stop();
  playing_ = false;
  paused_ = false;
  delay_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

float AudioSource::time() const {
  const AudioClip* c = main_.clip.Get();
  if (!playing_ || c == nullptr || c->frequency() <= 0) return 0.0f;
  return static_cast<float>(main_.position / c->frequency());
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = main_.clip.Get();
  if (c == nullptr || c->samples() == 0) return;
  double pos = std::max(0.0, static_cast<double>(seconds) * c->frequency());
  main_.position = std::min(pos, static_cast<double>(c->samples() - 1));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::wantsVoice() const {
  if (paused_) return false;
  if (playing_ && delay_ <= 0) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const OneShot& s) { return s.voice.active; });
}

bool AudioSource::idle() const {
  // Playing (paused or not), waiting to or with one-shots sounding, it is not; only Play and
  // PlayOneShot start any of those.
  if (playing_) return false;
  for (const OneShot& s : oneShots_)
    if (s.voice.active) return false;
  return true;
}

bool AudioSource::busy() const {
  if (paused_) return false;
  for (const OneShot& s : oneShots_)
    if (s.voice.active) return true;
  // A loop that plays unheard does not move (Advance); it only has to take a changed clip.
  return playing_ && (!loop || delay_ > 0 || !(main_.clip == clip));
}

void AudioSource::Advance(int frames, int outputRate) {
  if (paused_ || frames <= 0) return;
  if (!playing_ || !loop || delay_ > 0) {
    Render(nullptr, frames, outputRate, 0);
    return;
  }
  // A loop that plays unheard: only its one-shots move on, towards their end.
  for (auto& s : oneShots_) RenderVoice(s.voice, nullptr, frames, outputRate, 0);
  if (!(main_.clip == clip)) main_.Start(clip, loop);
}

void AudioSource::Render(float* out, int frames, int outputRate, float masterGain) {
  if (paused_ || frames <= 0) return;
  const float gain = mute ? 0.0f : mathf::Clamp01(volume) * masterGain;

  for (auto& s : oneShots_) {
    RenderVoice(s.voice, out, frames, outputRate, gain * mathf::Clamp01(s.volumeScale));
  }

  if (!playing_) return;
  int start = 0;
  if (delay_ > 0) {
    const double rate = outputRate;
    const int waiting = static_cast<int>(std::min<double>(frames, std::ceil(delay_ * rate - 1e-9)));
    delay_ = std::max(0.0, delay_ - waiting / rate);
    if (delay_ < 0.5 / rate) delay_ = 0;
    start = waiting;
    if (delay_ > 0 || start >= frames) return;
  }
  // The clip or its settings may have been changed while playing: a new clip plays from its
  // start rather than stopping the source.
  if (!(main_.clip == clip)) main_.Start(clip, loop);
  main_.loop = loop;
  main_.pitch = pitch;
  RenderVoice(main_, out == nullptr ? nullptr : out + 2 * start, frames - start, outputRate, gain);
  if (!main_.active) {
    playing_ = false;
    main_.position = 0;
  }
}

}  // namespace platform
