#pragma once
// An engine sound built from loops recorded at several engine speeds: the loops either side of
// the current engine speed are crossfaded and each is pitched to match it.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/SoundEmitter.h"

namespace platform {

// One loop and the engine speed it sounds right at.
struct EngineSoundLayer {
  Handle<AudioClip> clip;
  float rpm = 1000;
  void Describe(Fields f) { f("clip", clip)("rpm", rpm); }
};

class LayeredEngineSound : public ComponentOf<LayeredEngineSound, SoundEmitter> {
 public:
  static constexpr std::string_view kTypeName = "LayeredEngineSound";
  static constexpr float kMaxRpm = 7000;
  static constexpr size_t kMaxLayers = 8;

  // The input: engine speed, 0 to 7000.
  float currentRpm = 0;
  float volume = 1;
  int32_t priority = 64;
  bool mute = false;
  bool playOnAwake = true;
  // Below this engine speed the sound fades out (at 0 the engine is silent).
  float idleRpm = 600;
  // Sorted by rpm when used. Left empty, the synthesised idle, low, mid and high loops are
  // used at the engine speeds they are made at (SynthesizedClips.h).
  std::vector<EngineSoundLayer> layers;

  void Describe(Fields f) override {
    f("currentRpm", currentRpm)("volume", volume)("priority", priority)("mute", mute)(
        "playOnAwake", playOnAwake)("idleRpm", idleRpm)("layers", layers);
  }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

  // Recomputes the layer gains and pitches from currentRpm; every mix does so first, heard or
  // not (the pitch moves an unheard layer on in its loop).
  void UpdateLayers();
  size_t layerCount() const { return std::min(layers.size(), kMaxLayers); }
  float layerGain(size_t i) const { return i < kMaxLayers ? gains_[i] : 0.0f; }
  float layerPitch(size_t i) const { return i < kMaxLayers ? voices_[i].pitch : 1.0f; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  int32_t mixPriority() const override { return priority; }
  bool playsWhileListenerPaused() const override { return false; }
  bool wantsVoice() const override { return playing_; }
  // Its layers loop: with no sound output nothing of it needs to move.
  bool busy() const override { return false; }
  bool idle() const override { return true; }
  void Advance(int, int) override {}
  void Render(float* out, int frames, int outputRate, float masterGain) override;

 private:
  void SortLayers();
  std::array<AudioVoice, kMaxLayers> voices_{};
  std::array<float, kMaxLayers> gains_{};
  bool playing_ = false;
};

}  // namespace platform
