#pragma once
// Captions for the sounds that matter in a race, for players who do not hear them: a short
// mark on screen for each gear change, perfect shift, nitro start and countdown beep, shown
// for a moment while the "sound_captions" setting is on.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

class GameManager;

class SoundCaptions : public platform::ComponentOf<SoundCaptions> {
 public:
  static constexpr std::string_view kTypeName = "SoundCaptions";

  platform::Handle<GameManager> gameManager;
  platform::Handle<platform::Text> caption;
  platform::Handle<platform::SceneObject> strip;  // shown while a caption stands
  float showSeconds = 1.5f;
  float shownFor = 0;   // seconds the current caption has stood
  std::string lastKey;  // the key of the current caption

  void Describe(platform::Fields f) override;
  void OnStart() override;
  void OnFrame() override;

  // Shows the caption of the text key when captions are on.
  void Show(std::string_view key);

 private:
  void FollowCountdown();
  std::string countdownSeen_;
};

}  // namespace game
