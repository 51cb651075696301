/*
 * Keeps typed settings in an ordered map and carries them to and from a JSON file. Construction
 * loads the file through FromDocument and FromJson; ToText and Add go the other way, so the two
 * directions must agree on tags and text forms. Setters and deletes drop the remembered lookups,
 * alter the map and end in Changed, which saves at once or, once a writer is set, leaves a mark
 * for WriteChanges. Both ways of saving end in Report, whose result decides whether an unchanged
 * value is written again.
 */
#include "platform/services/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/json/JsonBuilder.h"
#include "platform/json/JsonDocument.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFile.h"
#include "platform/services/FileWriter.h"
#include "platform/services/SaveStatus.h"

namespace platform {

// File layout: {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "You"}}.
// The type is kept per key so that an int and a float of equal value stay distinct.
namespace {

// These tags are part of the file format: an entry stored under a renamed tag would be read as
// missing.
constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kStringTag = "string";

void Add(JsonBuilder& out, const std::string& key, const SettingsStore::Value& value) {
  out.BeginObject(key);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    out.Int(kIntTag, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    // JSON has no infinities or NaN; they are written as text so the file stays readable.
    if (std::isfinite(*f))
      out.Float(kFloatTag, *f);
    else
      out.Text(kFloatTag, std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf"));
  } else {
    out.Text(kStringTag, std::get<std::string>(value));
  }
  out.End();
}

// Nothing when the entry is not one of the three shapes above.
std::optional<SettingsStore::Value> FromJson(JsonValue entry) {
  // Exactly one member is allowed, so {"int": 3, "float": 0.5} is refused rather than one of the
  // two being picked.
  if (!entry.IsObject() || entry.size() != 1) return std::nullopt;
  if (const JsonValue v = entry.Member(kIntTag); v.present()) {
    int64_t i = 0;
    // The range check comes before the cast, so 3000000000 is refused instead of wrapping to a
    // negative int32.
    if (v.Whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i) !=
        JsonValue::Fit::Fits)
      return std::nullopt;
    return SettingsStore::Value(static_cast<int32_t>(i));
  }
  if (const JsonValue v = entry.Member(kFloatTag); v.present()) {
    if (v.IsNumber()) {
      const double d = v.AsDouble();
      // A double beyond the float range, such as 1e39, has no defined conversion to float, so it
      // is refused before the cast.
      if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
      return SettingsStore::Value(static_cast<float>(d));
    }
    // Reads back the text forms that Add writes for values JSON numbers can't hold; other text
    // under the float tag is refused.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (v.AsText() == "nan") return SettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
    if (v.AsText() == "inf") return SettingsStore::Value(kInf);
    if (v.AsText() == "-inf") return SettingsStore::Value(-kInf);
    return std::nullopt;
  }
  if (const JsonValue v = entry.Member(kStringTag); v.IsText())
    return SettingsStore::Value(std::string(v.AsText()));
  return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log* log, SaveStatus* status)
    : file_(std::move(file)), log_(log), status_(status) {
  Load();
}

SettingsStore::Values SettingsStore::FromDocument(const JsonDocument& doc,
                                                  std::vector<std::string>& problems) {
  if (!doc.root().IsObject()) throw JsonError(doc.file(), "", "expected an object");
  Values read;
  // One bad entry costs only itself: it goes into problems and the loop carries on with the rest.
  // Should a key come twice, emplace keeps the first value.
  doc.root().ForEachMember([&](std::string_view key, JsonValue entry) {
    if (auto value = FromJson(entry))
      read.emplace(std::string(key), std::move(*value));
    else
      problems.push_back(doc.file() + ": " + std::string(key) +
                         ": not a typed value (int, float or string); read as missing");
  });
  return read;
}

std::string SettingsStore::ToText(const Values& values) {
  JsonBuilder json;
  for (const auto& [key, value] : values) Add(json, key, value);
  return json.Finish(JsonStyle::Indented);
}

void SettingsStore::Load() {
  DataFile::Read(file_, "The stored settings", log_,
                 [this](const JsonDocument& doc, std::vector<std::string>& problems) {
                   // FromDocument builds a separate map and may throw before the assignment, in
                   // which case values_ and the version stay as they were.
                   values_ = FromDocument(doc, problems);
                   ValuesChanged();
                 });
}

void SettingsStore::Save() {
  // The text is complete before either way of writing starts, so later changes to values_ can't
  // mix into this save.
  std::string text = ToText(values_);
  if (writer_ != nullptr) {
    // The callback holds this, so the store has to stay alive at the same address until the writer
    // has reported.
    writer_->Write(file_, std::move(text),
                   [this](const FileWriter::Result& r) { Report(r.ok, r.error, r.errorNumber); });
    return;
  }
  std::string error;
  int errorNumber = 0;
  const bool saved = AtomicFile::Write(file_, text, &error, &errorNumber);
  Report(saved, error, errorNumber);
}

void SettingsStore::Report(bool saved, const std::string& error, int errorNumber) {
  // Set and RetrySave read this flag: after a failure, even setting an equal value leads to
  // another save.
  lastSaveSucceeded_ = saved;
  if (status_ != nullptr) {
    if (saved)
      status_->Succeeded(kFileName);
    else
      status_->Failed(kFileName, errorNumber, error);
  }
  if (!saved && log_ != nullptr) {
    log_->Error("The stored settings could not be saved (" + error +
                "); the previous file is unchanged.");
  }
}

void SettingsStore::Changed() {
  if (writer_ != nullptr)
    changed_ = true;
  else
    Save();
}

void SettingsStore::WriteChanges() {
  if (!changed_) return;
  // Ten settings changed in one frame raise the mark once and cost one Save. A failed write
  // doesn't raise it again; that takes another change or RetrySave.
  changed_ = false;
  Save();
}

// Misses are remembered too, as the end iterator, so asking again for an absent key can also skip
// the map. This holds only while each change to values_ calls ValuesChanged.
SettingsStore::Values::const_iterator SettingsStore::Find(std::string_view key) const {
  if (const Values::const_iterator* at = recent_.Find(key)) return *at;
  auto it = values_.find(key);
  recent_.Remember(key, it);
  return it;
}

void SettingsStore::Set(std::string_view key, Value value) {
  // Has to precede an insertion's next read: a remembered miss would otherwise go on hiding the
  // key that was just added.
  ValuesChanged();
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // The same value again (a slider held still) needs no rewrite, unless the last one failed.
    if (it->second == value && lastSaveSucceeded_) return;
    // Variants compare the type first, so int 1 over float 1.0 is a change and gets here. A NaN
    // equals nothing, itself included, so storing it again also gets here.
    it->second = std::move(value);
  }
  Changed();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = Find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for another type and nothing is converted: with 2.0f stored, GetInt(key, 7)
  // returns 7.
  const auto* v = std::get_if<int32_t>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = Find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = Find(key);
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
  // The cast relies on Type listing its members in the order of the Value alternatives: index 1 is
  // float and Type::Float is 1. Reorder both together.
  return static_cast<Type>(it->second.index());
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Done before the erase, because a remembered iterator to this entry would dangle afterwards. An
  // absent key has already returned, without a new version or a save.
  ValuesChanged();
  values_.erase(it);
  Changed();
}

void SettingsStore::DeleteAll() {
  ValuesChanged();
  values_.clear();
  Changed();
}

void SettingsStore::ForEach(const std::function<void(const std::string&, const Value&)>& fn) const {
  // The loop walks values_ itself, so fn must not delete keys from this store.
  for (const auto& [key, value] : values_) fn(key, value);
}

std::optional<std::string> SettingsStore::ValueText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  // Ample room: the longest int32, -2147483648, takes 11 characters, and the shortest form of a
  // float is also far below 64.
  char buffer[64];
  std::to_chars_result r{};
  if (const auto* i = std::get_if<int32_t>(&it->second)) {
    r = std::to_chars(buffer, buffer + sizeof buffer, *i);
  } else {
    r = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(it->second));
  }
  // to_chars writes no terminating zero, so r.ptr marks where the text ends.
  return std::string(buffer, r.ptr);
}

}  // namespace platform
