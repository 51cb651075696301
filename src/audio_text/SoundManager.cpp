/*
 * Runs two separate sound settings: a master volume driven by a slider and an on/off switch for
 * effects. OnCreate loads the stored volume into the slider; once BindControls has run, a slider
 * change goes through ChangeVolume to the audio module, the store and the icons. A button click
 * flips the stored switch and swaps the two buttons. The slider, icon, button and click-sound
 * handles may be empty, and the steps that need them are then skipped.
 */
#include "audio_text/SoundManager.h"

#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"
#include "platform/services/SettingsStore.h"

namespace game {

static_assert(SoundManager::KEY_SOUND == StoredSettings::kCarRacingSound.name);

bool SoundManager::Sound(const platform::Runtime& runtime) {
  const platform::SettingsStore* store = StoredSettings::StoreOf(runtime);
  const int32_t stored = store == nullptr
                             ? StoredSettings::kCarRacingSound.defaultValue
                             : StoredSettings::Get(*store, StoredSettings::kCarRacingSound);
  return stored == 1;
}

void SoundManager::SetSound(const platform::Runtime& runtime, bool on) {
  if (platform::SettingsStore* store = StoredSettings::StoreOf(runtime))
    StoredSettings::Set(*store, StoredSettings::kCarRacingSound, on ? 1 : 0);
}

void SoundManager::Describe(platform::Fields f) {
  f("volumeSlider", volumeSlider)("soundOnIcon", soundOnIcon)("soundOffIcon", soundOffIcon)(
      "toggleOn", toggleOn)("toggleOff", toggleOff)("clickSound", clickSound);
}

void SoundManager::OnCreate() { Load(); }

void SoundManager::BindControls() {
  // The listeners hold a handle rather than a bare pointer, so a control that outlives this
  // component calls nothing.
  platform::Handle<SoundManager> self = this;
  if (platform::Slider* slider = volumeSlider.Get()) {
    slider->onValueChanged.AddListener([self](float) {
      if (SoundManager* s = self.Get()) s->ChangeVolume();
    });
  }
  // Both buttons get the same listener, since a click on whichever is shown means a flip. A second
  // call of BindControls would add a second listener, and one click would then flip the switch
  // twice.
  for (platform::Button* button : {toggleOn.Get(), toggleOff.Get()}) {
    if (button == nullptr) continue;
    button->onClick.AddListener([self] {
      if (SoundManager* s = self.Get()) s->ToggleSFXSound();
    });
  }
}

bool SoundManager::ToggleSound() {
  const bool now = !Sound(runtime());
  SetSound(runtime(), now);
  return now;
}

void SoundManager::ToggleSFXSound() {
  const bool was = Sound(runtime());
  SetSound(runtime(), !was);
  if (!was) {
    if (platform::AudioSource* click = clickSound.Get()) {
      // Set before Play so that the click is already exempt from a listener pause when it starts.
      click->ignoreListenerPause = true;
      click->Play();
    }
    if (platform::Button* on = toggleOn.Get()) on->object().SetActive(true);
    if (platform::Button* off = toggleOff.Get()) off->object().SetActive(false);
  } else {
    if (platform::Button* on = toggleOn.Get()) on->object().SetActive(false);
    if (platform::Button* off = toggleOff.Get()) off->object().SetActive(true);
  }
}

void SoundManager::ChangeVolume() {
  loadSound();
  Save();
  ChangeIcons();
}

// The slider's value becomes the master volume.
void SoundManager::loadSound() {
  platform::Slider* slider = volumeSlider.Get();
  auto* audio = runtime().module<platform::AudioModule>();
  if (slider != nullptr && audio != nullptr) audio->SetVolume(slider->value());
}

// A missing volume is created as 1 before the slider takes the stored value.
void SoundManager::Load() {
  // The default is written even when there is no slider, so later readers of the key find a value.
  // Because the key exists by the time it is read, the read's own absent value of 0 does not apply
  // after a first start.
  platform::SettingsStore* store = StoredSettings::StoreOf(runtime());
  if (store == nullptr) return;
  if (!StoredSettings::Has(*store, StoredSettings::kMusicVolume.name))
    StoredSettings::Set(*store, StoredSettings::kMusicVolume, 1.0f);
  if (platform::Slider* slider = volumeSlider.Get()) {
    slider->SetValue(StoredSettings::Get(*store, StoredSettings::kMusicVolume,
                                         StoredSettings::kMusicVolumeSoundSettingsDefault));
  }
}

void SoundManager::Save() {
  platform::Slider* slider = volumeSlider.Get();
  platform::SettingsStore* store = StoredSettings::StoreOf(runtime());
  if (slider != nullptr && store != nullptr)
    StoredSettings::Set(*store, StoredSettings::kMusicVolume, slider->value());
}

void SoundManager::ChangeIcons() {
  platform::Slider* slider = volumeSlider.Get();
  if (slider == nullptr) return;
  // Only exactly 0 counts as silent: a slider at 0.01 still shows the on icon.
  const bool audible = slider->value() != 0.0f;
  if (platform::SceneObject* off = soundOffIcon.Get()) off->SetActive(!audible);
  if (platform::SceneObject* on = soundOnIcon.Get()) on->SetActive(audible);
}

}  // namespace game
