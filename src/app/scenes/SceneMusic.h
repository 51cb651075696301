#pragma once
// The background music of a scene: one music object, made by the first scene that wants music
// and kept across scene changes by its BGSound, plays the loop of the scene at hand (the
// menu's relaxed one, the race's driving one). The master volume acts on it like on every
// sound; the sound-effects switch does not.
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Scene.h"

namespace app {

void PlaySceneMusic(platform::Scene& scene, platform::SynthesizedClip loop);

}  // namespace app
