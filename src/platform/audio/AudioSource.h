#pragma once
// A sound player on a scene object: one clip at a time, plus short one-shots over it.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/SoundEmitter.h"

namespace platform {

class AudioSource : public ComponentOf<AudioSource, SoundEmitter> {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  static constexpr int32_t kDefaultPriority = 128;

  Handle<AudioClip> clip;
  bool loop = false;
  // 0..1 when heard; the value is kept as written (the mixer clamps it).
  float volume = 1;
  // Playback speed: 2 plays twice as fast and an octave up.
  float pitch = 1;
  // 0 (most important) to 256 (least); see SoundEmitter::mixPriority.
  int32_t priority = kDefaultPriority;
  bool mute = false;
  // Plays on while the listener is paused (interface clicks in a pause menu).
  bool ignoreListenerPause = false;
  // Starts playing whenever the component becomes active and enabled.
  bool playOnAwake = false;

  void Describe(Fields f) override {
    f("clip", clip)("loop", loop)("volume", volume)("pitch", pitch)("priority", priority)(
        "mute", mute)("ignoreListenerPause", ignoreListenerPause)("playOnAwake", playOnAwake);
  }

  // From the start of the clip; nothing without a clip.
  void Play();
  // Starts after `seconds` of audio time (the listener's pause holds the count).
  void PlayDelayed(float seconds);
  // Plays `oneShot` over whatever plays, at volume × volumeScale; it ends with its clip.
  void PlayOneShot(const Handle<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // Playing or waiting for its delayed start, and not paused. One-shots do not count.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Seconds left before a delayed start.
  double delayRemaining() const { return delay_; }
  // Play position in seconds of the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

  int32_t mixPriority() const override { return priority; }
  bool playsWhileListenerPaused() const override { return ignoreListenerPause; }
  bool wantsVoice() const override;
  bool busy() const override;
  bool idle() const override;
  void Advance(int frames, int outputRate) override;
  void Render(float* out, int frames, int outputRate, float masterGain) override;

 private:
  static constexpr size_t kOneShots = 4;
  struct OneShot {
    AudioVoice voice;
    float volumeScale = 1;
  };
  AudioVoice main_;
  std::array<OneShot, kOneShots> oneShots_{};
  size_t nextOneShot_ = 0;
  double delay_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace platform
