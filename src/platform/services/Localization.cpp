#include "platform/services/Localization.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace platform {

namespace {

// Codes become file names, so they are kept to plain letters, digits, '-' and '_'.
bool IsPlainCode(std::string_view code) {
  if (code.empty() || code.size() > 32) return false;
  for (char c : code) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, ContentFault& fault) {
  std::string error;
  const auto text = AtomicFile::Read(file, &error);
  if (!text) {
    fault = {file.string(), "", error};
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    fault = {file.string(), "", "not valid JSON"};
    return std::nullopt;
  }
  return json;
}

// {"name": "English", "tables": {"New Table": {"key": "text", ...}, ...}}
std::optional<ContentFault> ReadLanguage(const std::filesystem::path& file, const std::string& code,
                                         Locale& locale,
                                         std::map<std::string, StringTable, std::less<>>& tables,
                                         Log* log) {
  ContentFault fault;
  const auto json = ReadJson(file, fault);
  if (!json) return fault;
  if (!json->is_object()) return ContentFault{file.string(), "", "expected an object"};
  locale = {code, code};
  for (const auto& [member, value] : json->items()) {
    if (member == "name") {
      if (!value.is_string()) return ContentFault{file.string(), "name", "expected a text"};
      locale.name = value.get<std::string>();
    } else if (member == "tables") {
      if (!value.is_object()) return ContentFault{file.string(), "tables", "expected an object"};
      for (const auto& [tableName, entries] : value.items()) {
        const std::string tablePath = "tables." + tableName;
        if (!entries.is_object())
          return ContentFault{file.string(), tablePath, "expected an object"};
        StringTable table;
        for (const auto& [key, text] : entries.items()) {
          if (!text.is_string())
            return ContentFault{file.string(), tablePath + "." + key, "expected a text"};
          table.emplace(key, text.get<std::string>());
        }
        tables.emplace(tableName, std::move(table));
      }
    } else if (log != nullptr) {
      log->Warning(file.string() + ": unknown field \"" + member + "\" is ignored");
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ContentFault> Localization::LoadFromContent(
    const std::filesystem::path& contentFolder, Log* log) {
  const std::filesystem::path folder = contentFolder / kFolder;
  const std::filesystem::path listFile = folder / kLocalesFile;
  std::error_code ec;
  if (!std::filesystem::exists(listFile, ec)) {
    if (log != nullptr) log->Warning("No language list " + listFile.string() + "; no texts.");
    return std::nullopt;
  }
  ContentFault fault;
  const auto list = ReadJson(listFile, fault);
  if (!list) return fault;
  if (!list->is_array()) return ContentFault{listFile.string(), "", "expected a list of codes"};

  std::vector<Language> loaded;
  std::set<std::string> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string path = "[" + std::to_string(i) + "]";
    const auto& entry = (*list)[i];
    if (!entry.is_string()) return ContentFault{listFile.string(), path, "expected a text"};
    const std::string code = entry.get<std::string>();
    if (!IsPlainCode(code)) {
      return ContentFault{listFile.string(), path,
                          "\"" + code + "\" is not a language code (letters, digits, - and _)"};
    }
    if (!seen.insert(code).second)
      return ContentFault{listFile.string(), path, "\"" + code + "\" is listed twice"};
    Language language;
    if (auto f =
            ReadLanguage(folder / (code + ".json"), code, language.locale, language.tables, log))
      return f;
    loaded.push_back(std::move(language));
  }
  for (auto& language : loaded) AddLocale(std::move(language.locale), std::move(language.tables));
  return std::nullopt;
}

void Localization::AddLocale(Locale locale,
                             std::map<std::string, StringTable, std::less<>> tables) {
  locales_.push_back(locale);
  languages_.push_back({std::move(locale), std::move(tables)});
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
  if (!started_ || initialised_ || frame <= startFrame_) return;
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
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 9) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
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
