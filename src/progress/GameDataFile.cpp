/*
 * Converts the progress record to JSON text and back, and reads or replaces the game-data file
 * with it. Writing goes through ToText, which fills the upgrade map's serialized lists on a copy
 * first. Reading goes through FromDocument, which builds a fresh record, then uses the paths the
 * reader skipped to drop bad list entries and rebuild the upgrade map. Load adds the file handling
 * and translates its result.
 */
#include "progress/GameDataFile.h"

#include <algorithm>
#include <charconv>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/json/JsonRecordWriter.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFile.h"

namespace game::GameDataFile {

namespace {

// The entries of the list at listPath that the reader skipped ("purchasedCars[3]": 3), sorted.
std::vector<size_t> SkippedEntries(const std::vector<std::string>& skipped,
                                   std::string_view listPath) {
  std::vector<size_t> out;
  for (const std::string& path : skipped) {
    // An index needs at least three more characters, as in "[0]"; the bare list path, which names
    // the whole list, is passed over.
    if (!path.starts_with(listPath) || path.size() <= listPath.size() + 2 ||
        path[listPath.size()] != '[')
      continue;
    size_t index = 0;
    const char* first = path.data() + listPath.size() + 1;
    const auto r = std::from_chars(first, path.data() + path.size(), index);
    // Digits that run to the end of the path leave r.ptr on the string's terminating null, which
    // can be read and fails the test. An index too large for size_t sets r.ec and is dropped.
    if (r.ec == std::errc{} && *r.ptr == ']') out.push_back(index);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Compacts the list in one pass. The indices refer to original positions, so i is looked up and
// not kept: [a, b, c, d] with {1} moves c and d down one place and is cut to [a, c, d].
template <class T>
void EraseEntries(std::vector<T>& list, const std::vector<size_t>& sortedIndices) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (std::binary_search(sortedIndices.begin(), sortedIndices.end(), i)) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.resize(kept);
}

}  // namespace

std::string ToText(const GameAssets::ValuesToSave& valuesToSave) {
  // OnBeforeSerialize rewrites the map's two lists, so it works on a copy and the caller's const
  // record stays as it was.
  GameAssets::ValuesToSave copy = valuesToSave;
  copy.installedUpgrades.OnBeforeSerialize();
  return platform::JsonRecordWriter::Text(copy, platform::JsonStyle::Compact);
}

static GameAssets::ValuesToSave FromDocument(const platform::JsonDocument& doc, ReadNotes& notes) {
  platform::JsonRecordReader reader(doc.root(), doc.file(), platform::JsonReadPolicy::DataFile());
  GameAssets::ValuesToSave fresh;
  reader.Read(fresh);
  notes.faults = reader.warnings();
  notes.faultPaths = reader.skippedPaths();
  const auto& skipped = notes.faultPaths;
  // The skipped indices count positions in the list as read, so this relies on a bad entry still
  // occupying its slot.
  EraseEntries(fresh.purchasedCars, SkippedEntries(skipped, "purchasedCars"));
  // Bad keys and values are passed on as indices rather than erased from their lists: erasing only
  // _values[1] would shift the rest and pair key 1 with value 2.
  fresh.installedUpgrades.OnAfterDeserialize(&notes.duplicateKeys,
                                             SkippedEntries(skipped, "installedUpgrades._keys"),
                                             SkippedEntries(skipped, "installedUpgrades._values"));
  return fresh;
}

GameAssets::ValuesToSave FromText(std::string_view text, ReadNotes& notes) {
  return FromDocument(platform::JsonDocument::Parse(text, std::string(kFileName)), notes);
}

bool Save(const std::filesystem::path& folder, const GameAssets::ValuesToSave& valuesToSave,
          platform::Log& log, std::string* error, int* errorNumber) {
  std::string why;
  if (!platform::AtomicFile::Write(folder / kFileName, ToText(valuesToSave), &why, errorNumber)) {
    LogSaveFailure(folder, why, log);
    if (error != nullptr) *error = why;
    return false;
  }
  return true;
}

void LogSaveFailure(const std::filesystem::path& folder, const std::string& why,
                    platform::Log& log) {
  log.Error("Saving the game data to " + (folder / kFileName).string() + " failed: " + why +
            "; the previous file is unchanged.");
}

LoadResult Load(const std::filesystem::path& folder, GameAssets::ValuesToSave& valuesToSave,
                platform::Log& log, ReadNotes* notesOut) {
  ReadNotes notes;
  const auto result = platform::DataFile::Read(
      folder / kFileName, "The game data", &log,
      [&](const platform::JsonDocument& doc, std::vector<std::string>& problems) {
        // The caller's record is assigned only once FromDocument has returned a complete one.
        valuesToSave = FromDocument(doc, notes);
        problems = notes.faults;
      });
  // The notes stay empty when the callback did not run.
  if (notesOut != nullptr) *notesOut = notes;
  for (const auto& key : notes.duplicateKeys)
    log.Warning("The game data repeats the upgrade key \"" + key + "\"; its first value is kept.");
  switch (result) {
    case platform::DataFile::Result::Read:
      return LoadResult::Loaded;
    case platform::DataFile::Result::Repaired:
      return LoadResult::Repaired;
    case platform::DataFile::Result::NoFile:
      return LoadResult::NoFile;
    case platform::DataFile::Result::Unreadable:
      break;
  }
  return LoadResult::Unreadable;
}

}  // namespace game::GameDataFile
