#pragma once
// The software mixer: sums the emitters that hold a voice into interleaved stereo floats.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/SoundEmitter.h"

namespace platform {

struct ListenerState {
  float volume = 1;  // master volume, 0..1
  bool paused = false;
};

class Mixer {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  static constexpr int kDefaultVoices = 32;

  explicit Mixer(int sampleRate = kDefaultSampleRate, int maxVoices = kDefaultVoices);

  int sampleRate() const { return sampleRate_; }
  int maxVoices() const { return maxVoices_; }
  void SetMaxVoices(int n);

  // Mixes `frames` frames of the emitters into `out` (2 × frames floats: left, right, ...),
  // overwriting it. The sum is taken down by the headroom, then held under the ceiling by a
  // limiter that turns the level down at once on a peak and brings it back over a quarter
  // second, so loud moments are squeezed rather than clipped; a sample that is not a number
  // (a fault upstream) is heard as silence. With `out` null the emitters only advance
  // (headless). A paused listener holds every emitter that does not play while paused.
  // When more emitters want a voice than there are voices, the lowest priority numbers win
  // (ties: the order given); the others advance silently.
  void Mix(std::span<SoundEmitter* const> emitters, float* out, int frames,
           const ListenerState& listener);

  // Emitters heard in the last mix.
  int voicesInUse() const { return voicesInUse_; }
  // The limiter's present gain (1: not limiting).
  float limiterGain() const { return limiterGain_; }

  static constexpr float kHeadroom = 0.6f;  // about -4.4 dB for the sum of the voices
  static constexpr float kCeiling = 0.9f;   // no sample leaves the mixer louder than this
  // The share of the sum that goes on to the limiter (kHeadroom unless set).
  void SetHeadroom(float share) { headroom_ = std::isfinite(share) && share > 0 ? share : 1.0f; }
  float headroom() const { return headroom_; }

 private:
  void Limit(float* out, int frames);

  int sampleRate_;
  int maxVoices_;
  int voicesInUse_ = 0;
  float limiterGain_ = 1;
  float headroom_ = kHeadroom;
  float releasePerFrame_ = 0;
  struct Candidate {
    SoundEmitter* emitter;
    int32_t priority;
    size_t order;
  };
  std::vector<Candidate> candidates_;
  std::vector<SoundEmitter*> silent_;
};

}  // namespace platform
