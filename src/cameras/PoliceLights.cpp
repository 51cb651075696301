/*
 * Steps the lamps through their sequence and keeps the siren playing while activeLight is set, and
 * darkens and mutes the car once it is cleared. The flag is read afresh each frame, so other code
 * only has to change it. Lamp changes go through ShowLamps, which remembers the last look.
 */
#include "cameras/PoliceLights.h"

#include "audio_text/SoundManager.h"
#include "audio_text/StoredSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace game {

void PoliceLights::OnCreate() {
  if (policeAudioClips.empty()) return;
  GiveRandomClip();
  if (policeAudioSource && SoundManager::Sound(runtime())) policeAudioSource->Play();
}

void PoliceLights::OnFrame() {
  if (activeLight) {
    RunSequence(runtime().time().deltaTime());
  } else {
    SwitchOff();
  }
}

void PoliceLights::RunSequence(float ft) {
  // The timer falls from 1 to 0 in 1 / time seconds, 0.05 s at the default 20. MoveTowards stops
  // exactly at 0, so the equality test holds, and a long frame still advances one step at most.
  timer = platform::mathf::MoveTowards(timer, 0, time * ft);
  if (timer == 0) {
    timer = 1;
    lightNum = lightNum >= kSteps ? 1 : lightNum + 1;
  }

  if (policeAudioSource) {
    policeAudioSource->mute = false;
    if (!policeAudioSource->isPlaying() && SoundManager::Sound(runtime()))
      policeAudioSource->Play();
  }

  // Reduced motion: the lamps burn steadily instead of flashing.
  if (reducedMotion_.IsOn(runtime())) {
    ShowLamps(true, true);
    return;
  }
  switch (lightNum) {
    case 1:
    case 3:
      ShowLamps(true, false);
      break;
    case 5:
    case 7:
      ShowLamps(false, true);
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      ShowLamps(false, false);
      break;
    default:  // 9 to 12: a dark pause before the sequence starts again
      break;
  }
}

void PoliceLights::SwitchOff() {
  // SwitchOff runs on each unlit frame; testing mute first means a new clip is drawn once per
  // switch-off, not every frame.
  if (policeAudioSource && !policeAudioSource->mute) {
    GiveRandomClip();
    policeAudioSource->mute = true;
  }
  ShowLamps(false, false);
}

void PoliceLights::ShowLamps(bool red, bool blue) {
  // Only this component switches its lamps: the same look again needs no switching.
  const Look look{red, blue};
  if (shown_ && shown_->red == red && shown_->blue == blue) return;
  shown_ = look;
  SetLamps(RedLights, red);
  SetLamps(BlueLights, blue);
}

void PoliceLights::GiveRandomClip() {
  if (!policeAudioSource || policeAudioClips.empty()) return;
  const int i = runtime().random().Range(0, static_cast<int>(policeAudioClips.size()));
  policeAudioSource->clip = policeAudioClips[static_cast<size_t>(i)];
}

void PoliceLights::SetLamps(std::vector<platform::Handle<platform::Light>>& lamps, bool on) {
  for (auto& lamp : lamps)
    if (lamp) lamp->SetEnabled(on);
}

}  // namespace game
