// The language files: the list of codes and one language's texts, each read or refused.
#include "FuzzTarget.h"
#include "platform/json/JsonDocument.h"
#include "platform/services/Localization.h"

DRAGRACE_FUZZ_TARGET(language) {
  using platform::Localization;
  try {
    Localization::ReadLocaleList(platform::JsonDocument::Parse(input, "locales.json"));
  } catch (const platform::JsonError&) {
  }
  try {
    std::vector<std::string> warnings;
    const auto doc = platform::JsonDocument::Parse(input, "en.json");
    Localization::ReadLanguageDocument(doc, "en", true, warnings);
    Localization::ReadLanguageDocument(doc, "en", false, warnings);
  } catch (const platform::JsonError&) {
  }
}
