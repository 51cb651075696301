#pragma once
// Run-time texts by key from the string table "New Table" of the selected language.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class LocalizationManager : public platform::ComponentOf<LocalizationManager> {
 public:
  static constexpr std::string_view kTypeName = "LocalizationManager";
  static constexpr std::string_view kTableName = "New Table";
  // Shown in place of any text that cannot be found.
  static constexpr std::string_view kMissingText = "Nill";

  // The first live instance; set only by the component itself.
  static LocalizationManager* Instance() { return instance_.Get(); }

  void OnCreate() override;

  // The text of key in the selected language, or "Nill" when the table or the entry is
  // missing or the lookup fails.
  std::string GetLocalizedString(std::string_view key) const;

  // The lookup through the registered instance; "Nill" when there is none.
  static std::string Localized(std::string_view key);
  // For the texts the game adds to the design's table: a content folder without the key
  // shows the given words rather than "Nill".
  static std::string LocalizedOr(std::string_view key, std::string_view fallback);
  // The same from another table of the language (the interface layout's words).
  static std::string LocalizedInTable(std::string_view table, std::string_view key,
                                      std::string_view fallback);

 private:
  static thread_local platform::Handle<LocalizationManager> instance_;
};

}  // namespace game
