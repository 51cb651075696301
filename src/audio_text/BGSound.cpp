/*
 * Marks its object to outlive scene changes, then finds the "BG Music" object and starts its audio
 * source.
 */
#include "audio_text/BGSound.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

void BGSound::OnCreate() {
  runtime().KeepAcrossScenes(object());
  // Without that object or its audio source the handle stays null and PlayBGSound does nothing.
  platform::SceneObject* music = runtime().FindObject("BG Music");
  bgMusic = music == nullptr ? nullptr : music->GetComponent<platform::AudioSource>();
  PlayBGSound();
}

void BGSound::PlayBGSound() {
  platform::AudioSource* music = bgMusic.Get();
  if (music != nullptr && !music->isPlaying()) music->Play();
}

}  // namespace game
