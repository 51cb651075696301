#pragma once
// The sound settings of the settings page: the master-volume slider and the on/off pair of
// the sound-effects switch that every interface and event sound consults.
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace game {

class SoundManager : public platform::ComponentOf<SoundManager> {
 public:
  static constexpr std::string_view kTypeName = "SoundManager";
  static constexpr std::string_view KEY_SOUND = "car_racing_sound";

  platform::Handle<platform::Slider> volumeSlider;
  platform::Handle<platform::SceneObject> soundOnIcon;
  platform::Handle<platform::SceneObject> soundOffIcon;
  platform::Handle<platform::Button> toggleOn;   // shown while effects are on
  platform::Handle<platform::Button> toggleOff;  // shown while effects are off
  platform::Handle<platform::AudioSource> clickSound;

  // The effects switch: the stored "car_racing_sound" is 1 (absent counts as 1).
  static bool Sound(const platform::Runtime& runtime);
  static void SetSound(const platform::Runtime& runtime, bool on);

  // Flips the switch and returns the new value.
  bool ToggleSound();
  // Flips the switch and shows it on the two buttons; turning effects on plays the click,
  // even while the listener is paused.
  void ToggleSFXSound();
  // Applies the slider's value as master volume, stores it and updates the icons.
  void ChangeVolume();

  // The settings page's own wiring, done once by the scene that lays the page out: the
  // slider's changes call ChangeVolume, either sound button calls ToggleSFXSound.
  void BindControls();

  void loadSound();
  void Load();
  void Save();
  void ChangeIcons();

  void Describe(platform::Fields f) override;
  void OnCreate() override;
};

}  // namespace game
