/*
 * Steps a voice's fractional position through its mono clip, adding interpolated samples to both
 * channels when heard and covering the whole block in one jump when not; either way Advance wraps
 * or stops it at the clip's end, so the next read starts inside the clip.
 */
#include "platform/audio/AudioVoice.h"

#include <cmath>

namespace platform {

namespace {

// The resampling step: clip samples per output frame.
double Step(const AudioVoice& v, const AudioClip& clip, int outputRate) {
  double pitch = v.pitch > 0 ? v.pitch : 0.0;
  // A 22050 Hz clip at pitch 1 into 44100 Hz output steps 0.5, so each clip sample spans two
  // frames.
  return pitch * clip.frequency() / static_cast<double>(outputRate);
}

void Advance(AudioVoice& v, double length, double distance) {
  v.position += distance;
  if (v.position < length) return;
  if (v.loop) {
    // One silent block can pass several loop ends: 50000 in a clip of 22050 lands on 5900.
    v.position = std::fmod(v.position, length);
  } else {
    v.Stop();
  }
}

}  // namespace

void RenderVoice(AudioVoice& voice, float* out, int frames, int outputRate, float gain) {
  if (!voice.active || frames <= 0) return;
  const AudioClip* clip = voice.clip.Get();
  if (clip == nullptr || clip->samples() == 0 || clip->frequency() <= 0 || outputRate <= 0) {
    voice.Stop();
    return;
  }
  const double length = clip->samples();
  const double step = Step(voice, *clip, outputRate);
  if (out == nullptr || gain == 0.0f) {
    Advance(voice, length, step * frames);
    return;
  }
  auto data = clip->data();
  const size_t n = data.size();
  for (int i = 0; i < frames; ++i) {
    // Linear interpolation between neighbouring samples; the last one blends into the first
    // when looping and into silence otherwise.
    const size_t index = static_cast<size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(index));
    const float a = data[index];
    const float b = index + 1 < n ? data[index + 1] : (voice.loop ? data[0] : 0.0f);
    const float s = (a + (b - a) * frac) * gain;
    out[2 * i] += s;
    out[2 * i + 1] += s;
    Advance(voice, length, step);
    if (!voice.active) return;
  }
}

}  // namespace platform
