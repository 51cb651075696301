// The stored settings: any text is read or refused, and what is read writes back the same.
#include "FuzzTarget.h"
#include "platform/json/JsonDocument.h"
#include "platform/services/SettingsStore.h"

DRAGRACE_FUZZ_TARGET(settings) {
  using platform::SettingsStore;
  try {
    std::vector<std::string> problems;
    const auto doc = platform::JsonDocument::Parse(input, "settings.json");
    const std::string text = SettingsStore::ToText(SettingsStore::FromDocument(doc, problems));
    std::vector<std::string> again;
    const auto reread = platform::JsonDocument::Parse(text, "settings.json");
    fuzz::Require(SettingsStore::ToText(SettingsStore::FromDocument(reread, again)) == text);
    fuzz::Require(again.empty());
  } catch (const platform::JsonError&) {
  }
}
