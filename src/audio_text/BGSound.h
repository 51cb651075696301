#pragma once
// Background music that keeps playing across scene changes.
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class BGSound : public platform::ComponentOf<BGSound> {
 public:
  static constexpr std::string_view kTypeName = "BGSound";

  platform::Handle<platform::AudioSource> bgMusic;

  // Plays the music unless it is already playing.
  void PlayBGSound();

  void Describe(platform::Fields f) override { f("bgMusic", bgMusic); }
  void OnCreate() override;
};

}  // namespace game
