#pragma once
// The localization package: the available languages, the selected one, string tables by name
// per language, lookups by table and key, and texts with numbered arguments ({0}, {1}, ...).
//
// Like a package that loads its data in the background, its initialisation completes one
// frame after it was started; until then lookups already answer in the selected language,
// and the completion is what language selection waits for.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/json/JsonError.h"
#include "platform/services/Notifier.h"

namespace platform {

class JsonDocument;
class Log;

struct Locale {
  std::string code;  // "en", "de", ...
  std::string name;  // "English", "Deutsch", ...
};

using StringTable = std::map<std::string, std::string, std::less<>>;

// One language as the content holds it: its locale and its string tables by name.
struct LanguageTexts {
  Locale locale;
  std::map<std::string, StringTable, std::less<>> tables;
};

class Localization : public Tracked {
 public:
  static constexpr std::string_view kFolder = "localization";
  static constexpr std::string_view kLocalesFile = "locales.json";

  Localization() = default;
  // Listeners refer to this one package; a copy would carry them along.
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Reads <content>/localization/locales.json (the codes in order: the order is the stored
  // language index) and <content>/localization/<code>.json for each code. Without a locales
  // list there are no languages (a warning when log is given). Malformed content returns the
  // fault and leaves the package unchanged.
  std::optional<JsonError> LoadFromContent(const std::filesystem::path& contentFolder,
                                           Log* log = nullptr);
  // The reading itself, for the content check too: file names in faults and warnings are
  // relative to the content folder ("localization/de.json"). With namesRequired every language
  // file must give its "name" and "tables"; otherwise a missing name is the code. Throws
  // JsonError; unknown members are appended to warnings.
  static std::vector<LanguageTexts> ReadLanguages(const std::filesystem::path& contentFolder,
                                                  bool namesRequired,
                                                  std::vector<std::string>& warnings);
  // Its steps on parsed files: the list of codes, and one language file.
  static std::vector<std::string> ReadLocaleList(const JsonDocument& list);
  static LanguageTexts ReadLanguageDocument(const JsonDocument& doc, const std::string& code,
                                            bool namesRequired, std::vector<std::string>& warnings);
  // Adds a language with its tables (tests and tools build the package in code).
  void AddLocale(Locale locale, std::map<std::string, StringTable, std::less<>> tables);

  const std::vector<Locale>& availableLocales() const { return locales_; }
  // -1 while there is no language.
  int selectedLocaleIndex() const { return selected_; }
  const Locale* selectedLocale() const;
  // False (nothing changes) for an index or code that is not available. Selecting another
  // language than the current one notifies selectedLocaleChanged.
  bool SelectLocale(int index);
  bool SelectLocale(std::string_view code);
  Notifier<const Locale&>& selectedLocaleChanged() { return selectedLocaleChanged_; }

  // The initialisation completes at the first AdvanceFrame with a later frame than the one
  // it started in (the services module advances it at the end of every frame).
  void StartInitialisation(int64_t frame);
  void AdvanceFrame(int64_t frame);
  bool initialisationStarted() const { return started_; }
  bool IsInitialised() const { return initialised_; }
  Event<>& initialisationCompleted() { return initialisationCompleted_; }

  // Null for an unknown table, or without a selected language.
  const StringTable* GetTable(std::string_view table) const;
  const StringTable* GetTable(std::string_view table, std::string_view localeCode) const;
  // Nothing when the lookup fails (not initialised, no such table or key); an entry whose text
  // is empty gives an empty string.
  std::optional<std::string> GetString(std::string_view table, std::string_view key) const;
  std::optional<std::string> GetString(std::string_view table, std::string_view key,
                                       std::span<const std::string> arguments) const;

  // Replaces {0}, {1}, ... by the arguments; "{{" and "}}" stand for single braces; a
  // placeholder without a matching argument stays as written.
  static std::string FormatArguments(std::string_view pattern,
                                     std::span<const std::string> arguments);

  // Heard by texts that follow the package: the initialisation completed or the language
  // changed, so every looked-up text may read differently now.
  Notifier<>& textsChanged() { return textsChanged_; }

 private:
  std::vector<Locale> locales_;
  std::vector<LanguageTexts> languages_;
  int selected_ = -1;
  bool started_ = false;
  bool initialised_ = false;
  int64_t startFrame_ = 0;
  Event<> initialisationCompleted_;
  Notifier<const Locale&> selectedLocaleChanged_;
  Notifier<> textsChanged_;
};

}  // namespace platform
