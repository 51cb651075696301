#pragma once
// The software mixer: sums the emitters that hold a voice into interleaved stereo floats.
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
  // overwriting it, with every sample clamped to [-1, 1]. With `out` null the emitters only
  // advance (headless). A paused listener holds every emitter that does not play while paused.
  // When more emitters want a voice than there are voices, the lowest priority numbers win
  // (ties: the order given); the others advance silently.
  void Mix(std::span<SoundEmitter* const> emitters, float* out, int frames,
           const ListenerState& listener);

  // Emitters heard in the last mix.
  int voicesInUse() const { return voicesInUse_; }

 private:
  int sampleRate_;
  int maxVoices_;
  int voicesInUse_ = 0;
  struct Candidate {
    SoundEmitter* emitter;
    int32_t priority;
    size_t order;
  };
  std::vector<Candidate> candidates_;
  std::vector<SoundEmitter*> silent_;
};

}  // namespace platform
