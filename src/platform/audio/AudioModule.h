#pragma once
// The audio listener and the mixer as one engine module: the master volume and the listener
// pause, and at the end of every frame the frame's worth of sound, mixed into the output
// device (desktop) or, with no device (headless), not mixed at all: every live emitter only
// moves on by the frame's time.
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/ComponentList.h"
#include "platform/core/Runtime.h"

namespace platform {

// Where mixed sound goes; the desktop backend supplies the device.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Interleaved stereo floats in [-1, 1] at the mixer's sample rate.
  virtual void Write(const float* interleaved, int frames) = 0;
};

class AudioModule : public RuntimeModule {
 public:
  explicit AudioModule(int sampleRate = Mixer::kDefaultSampleRate,
                       int maxVoices = Mixer::kDefaultVoices);

  // The listener's master volume, 0..1 (clamped).
  float volume() const { return listener_.volume; }
  void SetVolume(float v);
  // While paused only sources that play while the listener is paused are heard and advance.
  bool paused() const { return listener_.paused; }
  void SetPaused(bool p) { listener_.paused = p; }

  Mixer& mixer() { return mixer_; }
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }

  // Mixes `frames` frames of every live emitter into out (interleaved stereo), or advances
  // them when out is null.
  void Mix(Runtime& runtime, float* out, int frames);

  // The audio clock is the frame clock without the time scale: a pause menu stops game time
  // but its clicks (which play while the listener is paused) must still be heard and end.
  void EndFrame(Runtime& runtime) override;

  // The live emitters, kept by the emitters themselves (on enable and disable).
  void Join(SoundEmitter& e);
  void Leave(SoundEmitter& e);
  // A live emitter was told to play. Without an output only the emitters told so and not
  // idle since are moved on.
  void Wake(SoundEmitter& e);

 private:
  void Gather();
  void Advance(int frames);

  Mixer mixer_;
  TypedComponentList<SoundEmitter> live_{64};
  std::vector<SoundEmitter*> awake_;
  ListenerState listener_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<SoundEmitter*> emitters_;
  std::vector<float> buffer_;
  double pendingFrames_ = 0;
};

}  // namespace platform
