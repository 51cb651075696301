#include "audio_text/LocalizationManager.h"

namespace game {

platform::Handle<LocalizationManager> LocalizationManager::instance_;

void LocalizationManager::OnCreate() {
  // The first live instance stays registered; a later one leaves it in place.
  if (!instance_) instance_ = this;
}

std::string LocalizationManager::GetLocalizedString(std::string_view /*key*/) const {
  // Not finished: the lookup in the localization package's "New Table" comes with that
  // package. Until then every lookup fails, and a failed lookup reads "Nill".
  return std::string(kMissingText);
}

std::string LocalizationManager::Localized(std::string_view key) {
  const LocalizationManager* manager = Instance();
  return manager != nullptr ? manager->GetLocalizedString(key) : std::string(kMissingText);
}

}  // namespace game
