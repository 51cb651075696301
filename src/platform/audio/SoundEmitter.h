#pragma once
// What the mixer plays: a component that renders its own voices. Audio sources and the
// layered engine sound are emitters.
#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

class AudioClip;

class AudioModule;

class SoundEmitter : public Component {
 public:
  SoundEmitter() = default;
  // A copy starts outside the module, as any component starts unattached.
  SoundEmitter(const SoundEmitter& o) : Component(o) {}

  // Lower numbers win a voice first when more emitters play than the mixer has voices
  // (0 most important, 256 least).
  virtual int32_t mixPriority() const = 0;
  // Keeps playing while the listener is paused.
  virtual bool playsWhileListenerPaused() const = 0;
  // Has something to play now (it then asks the mixer for a voice).
  virtual bool wantsVoice() const = 0;
  // Advances by `frames` output frames; adds its sound into `out` (interleaved stereo) scaled
  // by `masterGain` when `out` is set, or only moves on when it is null (no voice, no device).
  virtual void Render(float* out, int frames, int outputRate, float masterGain) = 0;
  // Has something to move on with no sound output (a clip that ends, a wait before it starts,
  // one-shots sounding); the module leaves the others alone then.
  virtual bool busy() const { return true; }
  // Moves on by `frames` output frames with no sound output at all: what nobody can hear
  // only has to end when it ends (a loop need not move).
  virtual void Advance(int frames, int outputRate) { Render(nullptr, frames, outputRate, 0); }
  // Has nothing at all to play and can only get something by being told to play (Wake):
  // with no sound output the module then leaves it out of its walk.
  virtual bool idle() const { return false; }

 protected:
  // A clip about to play has its samples made now, when there is a sound output to hear it
  // (never without one), rather than in the middle of mixing.
  void PrepareToPlay(const AudioClip* clip) const;
  // Told to play: the module walks it again from now on.
  void Wake();
  // The audio module mixes the live emitters.
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;

 private:
  AudioModule* audio_ = nullptr;  // while live
};

}  // namespace platform
