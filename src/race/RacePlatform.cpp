/*
 * Passes small requests on to the settings, text, sound, physics, audio and backend code. Nothing
 * is cached here: the store and the modules are looked up in the runtime on each call. A runtime
 * without the audio or backend module is allowed, and the calls that need one then do nothing or
 * answer false.
 */
#include "race/RacePlatform.h"

#include "audio_text/LocalizationManager.h"
#include "audio_text/SoundManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/backend/Backend.h"
#include "platform/physics/PhysicsModule.h"
#include "services/StorePage.h"

namespace game::race_platform {

int32_t StoredInt(platform::Runtime& runtime, StoredSettings::IntKey key) {
  const platform::SettingsStore* store = StoredSettings::StoreOf(runtime);
  return store == nullptr ? key.defaultValue : StoredSettings::Get(*store, key);
}

void StoreInt(platform::Runtime& runtime, StoredSettings::IntKey key, int32_t value) {
  if (platform::SettingsStore* store = StoredSettings::StoreOf(runtime)) {
    StoredSettings::Set(*store, key, value);
  }
}

// The runtime is unnamed because the text lookup takes only the key.
std::string Localized(platform::Runtime&, std::string_view key) {
  return LocalizationManager::Localized(key);
}

bool SoundOn(platform::Runtime& runtime) { return SoundManager::Sound(runtime); }

bool RaycastDown(platform::Runtime& runtime, platform::Vec3 origin, platform::Vec3& hit) {
  platform::RaycastHit result;
  // On a miss hit is left untouched, so the caller must check the result before using it.
  if (!platform::Raycast(runtime, origin, platform::Vec3::Down(), result)) return false;
  hit = result.point;
  return true;
}

void SetListenerPaused(platform::Runtime& runtime, bool paused) {
  if (auto* audio = runtime.module<platform::AudioModule>()) audio->SetPaused(paused);
}

void KeepScreenAwake(platform::Runtime& runtime) {
  // The flag says whether sleep is permitted, so false keeps the screen on.
  if (auto* device = runtime.module<platform::Backend>()) device->SetScreenSleep(false);
}

bool OpenStorePage(platform::Runtime& runtime, std::string_view address) {
  return StorePage::Open(runtime, address);
}

bool IsMobilePlatform(platform::Runtime& runtime) {
  const auto* device = runtime.module<platform::Backend>();
  // Without a backend the answer is false, the same as on a desktop.
  return device != nullptr && device->isMobilePlatform();
}

void DebugBreak() {}

}  // namespace game::race_platform
