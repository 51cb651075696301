#include "audio_text/LocaleSelector.h"

#include <string>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game {

void LocaleSelector::OnEnable() {
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) return;
  ChangeLocale(services->settings().GetInt(kLocaleKey, 0));
}

// A change cut short by switching the selector off would otherwise block every later one.
void LocaleSelector::OnDisable() { active = false; }

void LocaleSelector::ChangeLocale(int32_t localeID) {
  if (active) return;
  StartRoutine(SetLocale(localeID));
}

platform::Routine LocaleSelector::SetLocale(int32_t localeID) {
  active = true;
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) {
    active = false;
    co_return;
  }
  platform::Localization& localization = services->localization();
  co_await platform::WaitUntil{[&localization] { return localization.IsInitialised(); }};
  const int count = static_cast<int>(localization.availableLocales().size());
  if (localeID < 0 || localeID >= count) {
    // A stored index the language list does not have: fall back to the first language.
    runtime().log().Warning("LocaleKey " + std::to_string(localeID) +
                            " names no available language; the first one is used");
    localeID = 0;
  }
  if (count > 0) {
    localization.SelectLocale(localeID);
    services->settings().SetInt(kLocaleKey, localeID);
  }
  active = false;
}

}  // namespace game
