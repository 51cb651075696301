/*
 * Gives typed access to the runtime's settings store, pairing each key's name with the value read
 * while it is absent. The plain functions go to the store on every call, while WatchedSwitch keeps
 * its last answer until the store's version changes.
 */
#include "audio_text/StoredSettings.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace game::StoredSettings {

platform::SettingsStore* StoreOf(const platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  return services == nullptr ? nullptr : &services->settings();
}

int32_t Get(const platform::SettingsStore& store, IntKey key) {
  return store.GetInt(key.name, key.defaultValue);
}

float Get(const platform::SettingsStore& store, FloatKey key) {
  return store.GetFloat(key.name, key.defaultValue);
}

float Get(const platform::SettingsStore& store, FloatKey key, float absentValue) {
  return store.GetFloat(key.name, absentValue);
}

void Set(platform::SettingsStore& store, IntKey key, int32_t value) {
  store.SetInt(key.name, value);
}

void Set(platform::SettingsStore& store, FloatKey key, float value) {
  store.SetFloat(key.name, value);
}

bool Has(const platform::SettingsStore& store, std::string_view key) { return store.HasKey(key); }

void DeleteAll(platform::SettingsStore& store) { store.DeleteAll(); }

// Without a store this is false even for a key whose default is 1.
bool IsOn(const platform::Runtime& runtime, IntKey key) {
  const platform::SettingsStore* store = StoreOf(runtime);
  return store != nullptr && Get(*store, key) == 1;
}

// The store is kept once found, so one object must stay with one runtime. seen_ forces the first
// read, as the store's version could equal the initial 0.
bool WatchedSwitch::IsOn(const platform::Runtime& runtime) {
  if (store_ == nullptr) store_ = StoreOf(runtime);
  if (store_ == nullptr) return false;
  if (!seen_ || store_->version() != seenVersion_) {
    on_ = Get(*store_, key_) == 1;
    seenVersion_ = store_->version();
    seen_ = true;
  }
  return on_;
}

float InterfaceScale(const platform::Runtime& runtime) {
  const platform::SettingsStore* store = StoreOf(runtime);
  const int32_t percent =
      store != nullptr ? Get(*store, kInterfaceScale) : kInterfaceScale.defaultValue;
  // Clamped in percent before dividing: a stored 200 gives 1.5, a stored 50 gives 0.9.
  return static_cast<float>(std::clamp(percent, kInterfaceScaleMin, kInterfaceScaleMax)) / 100.0f;
}

}  // namespace game::StoredSettings
