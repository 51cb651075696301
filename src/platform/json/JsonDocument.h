#pragma once
// One parsed JSON file. Every JSON text the game reads goes through here, so the same limits
// hold for each: a size limit per file, checked before the text is read, and a nesting limit,
// checked before each nested list or object is entered, so no later step (reading, printing,
// freeing) ever recurses deeper than that. Faults name the file, the JSON path where one is
// known, and what is wrong (a number out of range: its path and text; bad syntax: line and
// column).
//
//   JsonDocument doc = JsonDocument::Load(folder / "game.json", "game.json");
//   JsonValue cars = doc.root().Member("cars");
#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/json/JsonError.h"
#include "platform/json/JsonValue.h"

namespace platform {

struct JsonLimits {
  static constexpr size_t kDefaultMaxBytes = size_t{16} << 20;
  static constexpr size_t kDefaultMaxDepth = 64;
  size_t maxBytes = kDefaultMaxBytes;
  size_t maxDepth = kDefaultMaxDepth;
};

// How a document is written: Compact is one line without spaces (the game-data file);
// Indented puts one member per line, one space per level, and ends with a new line.
enum class JsonStyle { Compact, Indented };

class JsonDocument {
 public:
  // An empty object.
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  // file names the text in faults. Throws JsonError.
  static JsonDocument Parse(std::string_view text, std::string file, const JsonLimits& limits = {});
  // Reads the whole file, refusing one above the size limit before reading it. file names it
  // in faults (empty: the path). Throws JsonError, also when it cannot be read.
  static JsonDocument Load(const std::filesystem::path& path, std::string file = {},
                           const JsonLimits& limits = {});

  JsonValue root() const;
  const std::string& file() const { return file_; }

  // Edits for tests and tools. path as faults write it ("cars[2].car.gears", "" for the
  // root); Set parses valueText under the same limits and creates a missing last member.
  // Both throw JsonError for a path that reaches nothing.
  void Set(std::string_view path, std::string_view valueText);
  void Erase(std::string_view path);
  std::string Text(JsonStyle style = JsonStyle::Compact) const;

 private:
  std::unique_ptr<nlohmann::json> tree_;
  std::string file_;
};

}  // namespace platform
