/*
 * Holds the languages with their string tables, tracks the selected one and answers text lookups.
 * A lookup goes from the selected locale's code to that language's tables, then to the key, and
 * the overload with arguments passes the result through FormatArguments. StartInitialisation must
 * come before AdvanceFrame has any effect; the lookups themselves don't wait for it. Changing the
 * language always notifies selectedLocaleChanged, but textsChanged stays quiet until the
 * initialisation has completed.
 */
#include "platform/services/Localization.h"

namespace platform {

void Localization::AddLocale(Locale locale,
                             std::map<std::string, StringTable, std::less<>> tables) {
  // The locale is copied here and moved only on the next line, so both lists get the full value
  // and keep the same order.
  locales_.push_back(locale);
  languages_.push_back({std::move(locale), std::move(tables)});
  // The first language added becomes the selected one, without a notification.
  if (selected_ < 0) selected_ = 0;
}

const Locale* Localization::selectedLocale() const {
  return selected_ < 0 ? nullptr : &locales_[static_cast<size_t>(selected_)];
}

bool Localization::SelectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) return false;
  if (index == selected_) return true;
  selected_ = index;
  selectedLocaleChanged_.Invoke(locales_[static_cast<size_t>(index)]);
  // Before completion this is left out, since AdvanceFrame sends textsChanged itself.
  if (initialised_) textsChanged_.Invoke();
  return true;
}

bool Localization::SelectLocale(std::string_view code) {
  for (size_t i = 0; i < locales_.size(); ++i) {
    if (locales_[i].code == code) return SelectLocale(static_cast<int>(i));
  }
  return false;
}

void Localization::StartInitialisation(int64_t frame) {
  if (started_) return;
  started_ = true;
  startFrame_ = frame;
}

void Localization::AdvanceFrame(int64_t frame) {
  // Started in frame 10, a call with frame 10 does nothing and one with 11 completes.
  if (!started_ || initialised_ || frame <= startFrame_) return;
  // Set before the notifications, because LocalizedString::RefreshString delivers nothing while
  // IsInitialised is false.
  initialised_ = true;
  initialisationCompleted_.Invoke();
  textsChanged_.Invoke();
}

const StringTable* Localization::GetTable(std::string_view table) const {
  const Locale* locale = selectedLocale();
  return locale == nullptr ? nullptr : GetTable(table, locale->code);
}

const StringTable* Localization::GetTable(std::string_view table,
                                          std::string_view localeCode) const {
  for (const auto& language : languages_) {
    if (language.locale.code != localeCode) continue;
    auto it = language.tables.find(table);
    return it == language.tables.end() ? nullptr : &it->second;
  }
  return nullptr;
}

std::optional<std::string> Localization::GetString(std::string_view table,
                                                   std::string_view key) const {
  const StringTable* t = GetTable(table);
  if (t == nullptr) return std::nullopt;
  auto it = t->find(key);
  if (it == t->end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Localization::GetString(std::string_view table, std::string_view key,
                                                   std::span<const std::string> arguments) const {
  auto text = GetString(table, key);
  if (!text) return std::nullopt;
  return FormatArguments(*text, arguments);
}

std::string Localization::FormatArguments(std::string_view pattern,
                                          std::span<const std::string> arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Doubled braces are tested first, so "{{0}}" gives "{0}" and not an argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      // Reads at most nine digits, which keeps index from overflowing.
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 9) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      // With two arguments "{5}" fails here, and its characters are copied one by one.
      if (digits && j < pattern.size() && pattern[j] == '}' && index < arguments.size()) {
        out += arguments[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace platform
