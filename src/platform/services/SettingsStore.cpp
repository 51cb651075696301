#include "platform/services/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace platform {

// File layout: {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "You"}}.
// The type is kept per key so that an int and a float of equal value stay distinct.
namespace {

constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

nlohmann::json ToJson(const SettingsStore::Value& value) {
  nlohmann::json entry = nlohmann::json::object();
  if (const auto* i = std::get_if<int32_t>(&value)) {
    entry[kIntTag] = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    // JSON has no infinities or NaN; they are written as text so the file stays readable.
    if (std::isfinite(*f)) {
      entry[kFloatTag] = *f;
    } else {
      entry[kFloatTag] = std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf");
    }
  } else {
    entry[kStringTag] = std::get<std::string>(value);
  }
  return entry;
}

// Nothing when the entry is not one of the three shapes above.
std::optional<SettingsStore::Value> FromJson(const nlohmann::json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto only = entry.begin();
  const std::string& tag = only.key();
  const nlohmann::json& v = only.value();
  if (tag == kIntTag && v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return SettingsStore::Value(static_cast<int32_t>(u));
    }
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return SettingsStore::Value(static_cast<int32_t>(i));
  }
  if (tag == kFloatTag && v.is_number()) {
    const double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return SettingsStore::Value(static_cast<float>(d));
  }
  if (tag == kFloatTag && v.is_string()) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (v == "nan") return SettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
    if (v == "inf") return SettingsStore::Value(kInf);
    if (v == "-inf") return SettingsStore::Value(-kInf);
  }
  if (tag == kStringTag && v.is_string()) return SettingsStore::Value(v.get<std::string>());
  return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log* log)
    : file_(std::move(file)), log_(log) {
  Load();
}

void SettingsStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  const std::optional<std::string> text = AtomicFile::Read(file_, &error);
  if (text) {
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      error = "not a JSON object";
    } else {
      std::map<std::string, Value, std::less<>> loaded;
      for (const auto& [key, entry] : json.items()) {
        auto value = FromJson(entry);
        if (!value) {
          error = "the entry \"" + key + "\" is not a typed value";
          break;
        }
        loaded.emplace(key, std::move(*value));
      }
      if (error.empty()) {
        values_ = std::move(loaded);
        return;
      }
    }
  }
  // Kept aside whole, so that nothing of it is lost to the first write of the empty store.
  std::string asideError;
  const auto aside = AtomicFile::KeepAside(file_, &asideError);
  if (log_ == nullptr) return;
  if (aside) {
    log_->Warning("The stored settings in " + file_.string() + " cannot be read (" + error +
                  "); they are kept as " + aside->filename().string() +
                  " and the settings start empty.");
  } else {
    log_->Error("The stored settings in " + file_.string() + " cannot be read (" + error +
                ") and could not be kept aside (" + asideError + "); the settings start empty.");
  }
}

void SettingsStore::Save() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) json[key] = ToJson(value);
  // Text that is not valid UTF-8 is written with replacement characters rather than failing.
  const std::string text = json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  lastSaveSucceeded_ = AtomicFile::Write(file_, text + "\n", &error);
  if (!lastSaveSucceeded_ && log_ != nullptr) {
    log_->Error("The stored settings could not be saved (" + error +
                "); the previous file is unchanged.");
  }
}

void SettingsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // The same value again (a slider held still) needs no rewrite, unless the last one failed.
    if (it->second == value && lastSaveSucceeded_) return;
    it->second = std::move(value);
  }
  Save();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::optional<SettingsStore::Type> SettingsStore::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return static_cast<Type>(it->second.index());
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  Save();
}

void SettingsStore::ForEach(const std::function<void(const std::string&, const Value&)>& fn) const {
  for (const auto& [key, value] : values_) fn(key, value);
}

std::optional<std::string> SettingsStore::ValueText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  char buffer[64];
  std::to_chars_result r{};
  if (const auto* i = std::get_if<int32_t>(&it->second)) {
    r = std::to_chars(buffer, buffer + sizeof buffer, *i);
  } else {
    r = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(it->second));
  }
  return std::string(buffer, r.ptr);
}

}  // namespace platform
