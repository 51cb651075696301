/*
 * Turns a button and a caption into an on/off setting kept as 1 or 0 in the settings store. The
 * component holds no copy of the state: on() reads the store, Toggle writes the opposite, and
 * ShowState rewrites the caption after a tap, a change of language or an enabling.
 */
#include "ui/SettingSwitch.h"

#include "audio_text/LocalizationManager.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace game {

void SettingSwitch::Describe(platform::Fields f) {
  f("key", key)("absentValue", absentValue)("nameKey", nameKey)("englishName", englishName)(
      "button", button)("caption", caption);
}

void SettingSwitch::OnEnable() {
  // Wired when first shown: a page opened and tapped in the same frame already answers.
  if (button && !wired_) {
    // The click listener is not removed in OnDisable, so adding another at the next OnEnable would
    // toggle twice per tap and change nothing.
    wired_ = true;
    platform::Handle<SettingSwitch> self(this);
    button->onClick.AddListener([self] {
      if (self) self->Toggle();
    });
  }
  ShowState();
  platform::Handle<SettingSwitch> self(this);
  languageListener_.Listen(runtime(), [self] {
    if (self) self->ShowState();
  });
}

void SettingSwitch::OnDisable() { languageListener_.Stop(); }

bool SettingSwitch::on() const {
  const platform::SettingsStore* store = StoredSettings::StoreOf(runtime());
  // A stored value other than 1 counts as off, and so does a missing store.
  return store != nullptr && store->GetInt(key, absentValue) == 1;
}

void SettingSwitch::Toggle() {
  platform::SettingsStore* store = StoredSettings::StoreOf(runtime());
  if (store == nullptr) return;
  store->SetInt(key, on() ? 0 : 1);
  ShowState();
}

void SettingSwitch::ShowState() {
  if (!caption) return;
  caption->text = LocalizationManager::LocalizedOr(nameKey, englishName) + ": " +
                  (on() ? LocalizationManager::LocalizedOr("setting_on", "on")
                        : LocalizationManager::LocalizedOr("setting_off", "off"));
}

}  // namespace game
