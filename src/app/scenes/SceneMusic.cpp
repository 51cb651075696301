#include "app/scenes/SceneMusic.h"

#include "audio_text/BGSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace app {

namespace {

constexpr std::string_view kMusicObject = "BG Music";
// Under the engines and the effects.
constexpr float kMusicVolume = 0.75f;

}  // namespace

void PlaySceneMusic(platform::Scene& scene, platform::SynthesizedClip loop) {
  platform::Runtime& rt = scene.runtime();
  platform::AudioClip& clip = platform::LoadOrSynthesize(rt, loop);
  if (platform::SceneObject* kept = rt.FindObject(kMusicObject)) {
    // The music object of an earlier scene: over to this scene's loop.
    auto* music = kept->GetComponent<platform::AudioSource>();
    if (music != nullptr && !(music->clip == &clip)) {
      music->Stop();
      music->clip = &clip;
      music->Play();
    }
    return;
  }
  platform::SceneObject& node = scene.CreateObject(std::string(kMusicObject));
  auto& music = node.AddComponent<platform::AudioSource>();
  music.clip = &clip;
  music.loop = true;
  music.volume = kMusicVolume;
  music.playOnAwake = false;
  // The music goes on under the pause menu.
  music.ignoreListenerPause = true;
  node.AddComponent<game::BGSound>();
}

}  // namespace app
