/*
 * Keeps two independent on/off switches as ints in the settings store. The static readers and
 * writers share one pair of helpers, and each toggle reads the switch, stores the opposite and
 * returns it. Nothing is cached here, so a read sees what the store holds at that moment.
 */
#include "audio_text/Setting.h"

#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"
#include "platform/services/SettingsStore.h"

namespace game {

// Reads and writes use the StoredSettings names; these checks stop the build if the header's
// copies differ.
static_assert(Setting::KEY_VIBRATION == StoredSettings::kDragRacingVibration.name);
static_assert(Setting::KEY_SOUND == StoredSettings::kDragRacingSound.name);

namespace {

// Only exactly 1 is on, so a stored 2 reads as off. Without a store the key's default decides.
bool Switch(const platform::Runtime& runtime, StoredSettings::IntKey key) {
  const platform::SettingsStore* store = StoredSettings::StoreOf(runtime);
  return (store == nullptr ? key.defaultValue : StoredSettings::Get(*store, key)) == 1;
}

void SetSwitch(const platform::Runtime& runtime, StoredSettings::IntKey key, bool on) {
  if (platform::SettingsStore* store = StoredSettings::StoreOf(runtime))
    StoredSettings::Set(*store, key, on ? 1 : 0);
}

}  // namespace

bool Setting::Sound(const platform::Runtime& runtime) {
  return Switch(runtime, StoredSettings::kDragRacingSound);
}

void Setting::SetSound(const platform::Runtime& runtime, bool on) {
  SetSwitch(runtime, StoredSettings::kDragRacingSound, on);
}

bool Setting::Vibration(const platform::Runtime& runtime) {
  return Switch(runtime, StoredSettings::kDragRacingVibration);
}

void Setting::SetVibration(const platform::Runtime& runtime, bool on) {
  SetSwitch(runtime, StoredSettings::kDragRacingVibration, on);
}

bool Setting::ToggleSound() {
  // Read before the store changes, because volume and result both derive from it: a stored 1 gives
  // volume 0, a stored 0 and false.
  const bool was = Sound(runtime());
  if (auto* audio = runtime().module<platform::AudioModule>()) audio->SetVolume(was ? 0.0f : 1.0f);
  SetSound(runtime(), !was);
  return !was;
}

bool Setting::ToggleVibration() {
  const bool now = !Vibration(runtime());
  SetVibration(runtime(), now);
  return now;
}

}  // namespace game
