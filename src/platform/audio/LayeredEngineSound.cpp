/*
 * Turns engine speed into a gain and a pitch per layer and plays the layers as looping voices.
 * OnCreate fills in and sorts the layers, an order UpdateLayers relies on to find the neighbours
 * of the current speed; Render refreshes gains and pitches before mixing. Voice, gain and layer
 * belong together by index.
 */
#include "platform/audio/LayeredEngineSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace platform {

void LayeredEngineSound::OnCreate() {
  if (layers.empty()) {
    Runtime& rt = runtime();
    layers = {{&LoadOrSynthesize(rt, SynthesizedClip::EngineIdle), kEngineIdleRpm},
              {&LoadOrSynthesize(rt, SynthesizedClip::EngineLow), kEngineLowRpm},
              {&LoadOrSynthesize(rt, SynthesizedClip::EngineMid), kEngineMidRpm},
              {&LoadOrSynthesize(rt, SynthesizedClip::EngineHigh), kEngineHighRpm}};
  }
  SortLayers();
  UpdateLayers();
}

void LayeredEngineSound::SortLayers() {
  std::stable_sort(
      layers.begin(), layers.end(),
      [](const EngineSoundLayer& a, const EngineSoundLayer& b) { return a.rpm < b.rpm; });
}

void LayeredEngineSound::OnEnable() {
  if (playOnAwake) Play();
}

void LayeredEngineSound::OnDisable() { Stop(); }

void LayeredEngineSound::Play() {
  for (size_t i = 0; i < layerCount(); ++i) PrepareToPlay(layers[i].clip.Get());
  playing_ = true;
  for (size_t i = 0; i < layerCount(); ++i) {
    // A voice already running keeps its place, so calling Play twice does not restart the sound.
    if (!voices_[i].active) voices_[i].Start(layers[i].clip, true);
  }
  UpdateLayers();
}

void LayeredEngineSound::Stop() {
  playing_ = false;
  for (auto& v : voices_) v.Stop();
}

void LayeredEngineSound::UpdateLayers() {
  const size_t n = layerCount();
  gains_.fill(0.0f);
  if (n == 0) return;
  const float rpm = mathf::Clamp(currentRpm, 0.0f, kMaxRpm);
  // Equal-power crossfade between the two layers around the engine speed.
  size_t lo = 0;
  float t = 0;
  if (rpm <= layers[0].rpm) {
    lo = 0;
  } else if (rpm >= layers[n - 1].rpm) {
    lo = n - 1;
  } else {
    while (lo + 1 < n && layers[lo + 1].rpm <= rpm) ++lo;
    const float span = layers[lo + 1].rpm - layers[lo].rpm;
    t = span > 0 ? (rpm - layers[lo].rpm) / span : 0.0f;
  }
  const float halfPi = std::numbers::pi_v<float> * 0.5f;
  const float idle = idleRpm > 0 ? mathf::Clamp01(rpm / idleRpm) : 1.0f;
  // The squares of the two gains add up to 1 before the idle fade: 1710 between layers at 900 and
  // 2520 gives t = 0.5 and about 0.707 each.
  gains_[lo] = std::cos(t * halfPi) * idle;
  if (lo + 1 < n && t > 0) gains_[lo + 1] = std::sin(t * halfPi) * idle;
  for (size_t i = 0; i < n; ++i) {
    const float recorded = layers[i].rpm > 1 ? layers[i].rpm : 1.0f;
    // The floor of half idleRpm keeps a stopped engine's loops moving: with idleRpm 600, speed 0
    // plays a 900 loop at 300 / 900 = 0.33.
    voices_[i].pitch = mathf::Clamp(std::max(rpm, idleRpm * 0.5f) / recorded, 0.25f, 3.0f);
  }
}

void LayeredEngineSound::Render(float* out, int frames, int outputRate, float masterGain) {
  if (!playing_) return;
  UpdateLayers();
  const float gain = mute ? 0.0f : mathf::Clamp01(volume) * masterGain;
  for (size_t i = 0; i < layerCount(); ++i) {
    AudioVoice& v = voices_[i];
    // A layer whose clip was swapped while playing starts its new loop from the beginning.
    if (!(v.clip == layers[i].clip)) v.Start(layers[i].clip, true);
    v.loop = true;
    const float g = gain * gains_[i];
    // Silent layers keep their place in the loop so a crossfade never restarts one.
    RenderVoice(v, g > 0 ? out : nullptr, frames, outputRate, g);
  }
}

}  // namespace platform
