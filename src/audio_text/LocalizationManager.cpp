/*
 * Looks up texts by key through the runtime's localization service and gives a substitute when a
 * lookup fails. The static lookups go through the instance that OnCreate registers, so until one
 * exists they return only the substitute.
 */
#include "audio_text/LocalizationManager.h"

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game {

// Each thread has its own handle, so an instance registered on one thread is not found from
// another.
thread_local platform::Handle<LocalizationManager> LocalizationManager::instance_;

void LocalizationManager::OnCreate() {
  // The first live instance stays registered; a later one leaves it in place.
  if (!instance_) instance_ = this;
}

std::string LocalizationManager::GetLocalizedString(std::string_view key) const {
  if (!attached()) return std::string(kMissingText);
  platform::Services* services = runtime().module<platform::Services>();
  if (services == nullptr) return std::string(kMissingText);
  // Fails while the package initialises, for a missing table and for a missing entry alike.
  std::optional<std::string> text = services->localization().GetString(kTableName, key);
  return text ? std::move(*text) : std::string(kMissingText);
}

std::string LocalizationManager::Localized(std::string_view key) {
  const LocalizationManager* manager = Instance();
  return manager != nullptr ? manager->GetLocalizedString(key) : std::string(kMissingText);
}

// Recognises a failed lookup by its text, so an entry that really reads "Nill" gives the fallback
// too.
std::string LocalizationManager::LocalizedOr(std::string_view key, std::string_view fallback) {
  std::string text = Localized(key);
  return text == kMissingText ? std::string(fallback) : text;
}

// Asks the package directly, so here an entry reading "Nill" is returned as it stands. A missing
// manager, an unattached one or missing services all end in the fallback.
std::string LocalizationManager::LocalizedInTable(std::string_view table, std::string_view key,
                                                  std::string_view fallback) {
  const LocalizationManager* manager = Instance();
  platform::Services* services = manager != nullptr && manager->attached()
                                     ? manager->runtime().module<platform::Services>()
                                     : nullptr;
  std::optional<std::string> text =
      services != nullptr ? services->localization().GetString(table, key) : std::nullopt;
  return text ? std::move(*text) : std::string(fallback);
}

}  // namespace game
