#pragma once
// One playing clip: its position, speed and gain. Sources and the layered engine sound are
// made of voices; the mixer renders them.
#include "platform/audio/AudioClip.h"

namespace platform {

struct AudioVoice {
  Handle<AudioClip> clip;
  double position = 0;  // in samples of the clip
  float pitch = 1;      // playback speed; below 0 counts as 0
  bool loop = false;
  bool active = false;

  void Start(const Handle<AudioClip>& c, bool looping) {
    clip = c;
    loop = looping;
    position = 0;
    active = clip.IsSet();
  }
  void Stop() {
    active = false;
    position = 0;
  }
};

// Advances the voice by `frames` output frames at `outputRate`. When `out` is set the voice is
// added into it (interleaved stereo, the mono sample on both sides) with `gain`; otherwise it
// only moves on. A voice that is not looping stops when its clip ends.
void RenderVoice(AudioVoice& voice, float* out, int frames, int outputRate, float gain);

}  // namespace platform
