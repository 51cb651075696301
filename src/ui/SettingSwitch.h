#pragma once
// A button that turns one stored switch of the player's settings on and off (the ghost car,
// the colour-safe look, reduced motion, sound captions) and says which it is: "Ghost car: on".
// The words follow the language.
#include <string>
#include <string_view>

#include "audio_text/StoredSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/LanguageListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class SettingSwitch : public platform::ComponentOf<SettingSwitch> {
 public:
  static constexpr std::string_view kTypeName = "SettingSwitch";

  std::string key;          // the stored setting
  int32_t absentValue = 0;  // its value while not stored
  std::string nameKey;      // the text key of the setting's name
  std::string englishName;  // the name where the tables lack the key
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Text> caption;

  void Describe(platform::Fields f) override;
  void OnEnable() override;
  void OnDisable() override;

  bool on() const;
  void Toggle();
  void ShowState();

 private:
  platform::LanguageListener languageListener_;
  bool wired_ = false;
};

}  // namespace game
