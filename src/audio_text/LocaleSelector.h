#pragma once
// Restores the player's language when its scene starts: the stored "LocaleKey" indexes the
// localization package's list of available languages.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace game {

class LocaleSelector : public platform::ComponentOf<LocaleSelector> {
 public:
  static constexpr std::string_view kTypeName = "LocaleSelector";
  static constexpr std::string_view kLocaleKey = "LocaleKey";

  bool active = false;  // a language change is under way

  void Describe(platform::Fields f) override { f("active", active); }
  void OnEnable() override;
  void OnDisable() override;

  // Starts a change to language localeID unless one is under way.
  void ChangeLocale(int32_t localeID);

 private:
  platform::Routine SetLocale(int32_t localeID);
};

}  // namespace game
