#pragma once
// The stored-settings store: typed key-value pairs (int32, float, string) kept across runs in
// one JSON file of the data folder, rewritten atomically after a change, so a crash never
// leaves a torn file. A store on its own writes at each change; one given a file writer (the
// services module's) marks the change and writes once per frame, through the writer's thread,
// however many settings the frame changed.
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class FileWriter;
class JsonDocument;
class Log;
class SaveStatus;

class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  enum class Type { Int, Float, String };
  using Value = std::variant<int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // The file's text for the values, and the values of a parsed file: an entry that is no typed
  // value is left out and named in problems. Throws JsonError when the root is no object.
  static std::string ToText(const Values& values);
  static Values FromDocument(const JsonDocument& doc, std::vector<std::string>& problems);

  // Loads the file when it exists. A file that cannot be read is kept aside under a new name
  // with a warning in the log, and the store starts empty. Log may be null (no messages);
  // every save reports to status when given.
  SettingsStore(std::filesystem::path file, Log* log, SaveStatus* status = nullptr);
  // A store in the data folder, in the file kFileName.
  static SettingsStore InFolder(const std::filesystem::path& folder, Log* log,
                                SaveStatus* status = nullptr) {
    return SettingsStore(folder / kFileName, log, status);
  }

  // A key of another type reads as the default, as in any typed store.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each write replaces the key's value and type and saves the file.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Counts the changes of the values (a write of a new value, a delete, the load): a reader
  // that looks at a setting every frame reads it again only when the count has moved.
  uint64_t version() const { return version_; }

  bool HasKey(std::string_view key) const;
  std::optional<Type> TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every pair, in key order.
  void ForEach(const std::function<void(const std::string&, const Value&)>& fn) const;
  // The value as the automation path `prefs.KEY` prints it: integers in decimal, floats in the
  // shortest form that reads back exactly, texts as they are; nothing for an absent key.
  std::optional<std::string> ValueText(std::string_view key) const;

  const std::filesystem::path& file() const { return file_; }
  // False while the last change could not be written (the value is kept in memory and the
  // next change tries again).
  bool lastSaveSucceeded() const { return lastSaveSucceeded_; }
  // Writes the file again when the last write failed; nothing otherwise.
  void RetrySave() {
    if (!lastSaveSucceeded_) Changed();
  }

  // From now on changes go through the writer, written when WriteChanges is called.
  void WriteThrough(FileWriter* writer) { writer_ = writer; }
  // Hands the file to the writer when something changed since the last call.
  void WriteChanges();

 private:
  void Load();
  void Save();
  void Changed();
  // The values changed: what was remembered about them is forgotten.
  void ValuesChanged() {
    recent_.Forget();
    ++version_;
  }
  void Report(bool saved, const std::string& error, int errorNumber);
  void Set(std::string_view key, Value value);
  Values::const_iterator Find(std::string_view key) const;

  // Where the keys read last were found, first told apart by where the caller's key text
  // lies (the race reads a few settings every frame, and the map compares texts all the way
  // down), then by the text itself: a caller's buffer may hold another key later. Emptied by
  // every change; a copy of the store starts empty.
  class RecentKeys {
   public:
    RecentKeys() = default;
    RecentKeys(const RecentKeys&) {}
    RecentKeys& operator=(const RecentKeys&) {
      Forget();
      return *this;
    }
    const Values::const_iterator* Find(std::string_view key) const {
      for (const Entry& e : entries_)
        if (e.text == key.data() && e.text != nullptr && e.size == key.size() &&
            std::memcmp(e.copy, key.data(), key.size()) == 0)
          return &e.at;
      return nullptr;
    }
    void Remember(std::string_view key, Values::const_iterator at) {
      if (key.size() > sizeof(Entry::copy) || key.data() == nullptr) return;
      Entry& e = entries_[next_];
      e.text = key.data();
      e.size = key.size();
      std::memcpy(e.copy, key.data(), key.size());
      e.at = at;
      next_ = (next_ + 1) % entries_.size();
    }
    void Forget() {
      for (Entry& e : entries_) e.text = nullptr;
    }

   private:
    struct Entry {
      const char* text = nullptr;
      size_t size = 0;
      char copy[40] = {};
      Values::const_iterator at;
    };
    std::array<Entry, 8> entries_{};
    size_t next_ = 0;
  };

  std::filesystem::path file_;
  Log* log_;
  SaveStatus* status_;
  Values values_;
  mutable RecentKeys recent_;
  uint64_t version_ = 0;
  bool lastSaveSucceeded_ = true;
  FileWriter* writer_ = nullptr;
  bool changed_ = false;
};

}  // namespace platform
