#pragma once
// The game-data file: the progress record as one line of JSON, members in field order,
// no spaces, integers only; the same record always gives the same bytes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "progress/GameAssets.h"

namespace game::GameDataFile {

inline constexpr std::string_view kFileName = "GameData.json";

std::string ToText(const GameAssets::ValuesToSave& valuesToSave);

// What reading found besides the record.
struct ReadNotes {
  // Members of the wrong type or out of range, each "GameData.json: path: what; read as
  // missing": they keep the constructor default, every other member is read.
  std::vector<std::string> faults;
  // Their paths ("currentMoney", "installedUpgrades._values[3]").
  std::vector<std::string> faultPaths;
  // Repeated keys of the upgrades map: the first pair is kept.
  std::vector<std::string> duplicateKeys;
};

// Builds a new record from the text: missing members keep the constructor defaults, unknown
// members are ignored, a bad member reads as missing (listed in notes.faults), and so does a
// bad entry of a list (an upgrade pair with a bad key or value is left out). Throws
// platform::JsonError for text that is no JSON object at all (not JSON, larger than the size
// limit, nested deeper than the nesting limit).
GameAssets::ValuesToSave FromText(std::string_view text, ReadNotes& notes);

enum class LoadResult {
  Loaded,      // the record was replaced by the file's content
  Repaired,    // replaced, with bad members read as missing; the original is kept aside
  NoFile,      // no game-data file; the record is untouched
  Unreadable,  // the file was moved aside; the record is untouched
};

// Replaces the game-data file in folder atomically: a crash or a full disk in the middle
// leaves the previous file whole. False, with the reason in error and the errno of the failed
// step in errorNumber (when given) and a log line, when the file could not be written.
bool Save(const std::filesystem::path& folder, const GameAssets::ValuesToSave& valuesToSave,
          platform::Log& log, std::string* error = nullptr, int* errorNumber = nullptr);
// The log line of a save that failed for the reason why.
void LogSaveFailure(const std::filesystem::path& folder, const std::string& why,
                    platform::Log& log);

// Replaces valuesToSave by the file's content when there is a readable file. A file that
// cannot be read is kept beside under "GameData.json.unreadable-<time>" so that the fresh
// start that follows never overwrites it; a file with bad members is read without them and
// a copy of it is kept as "GameData.json.repaired-<time>".
LoadResult Load(const std::filesystem::path& folder, GameAssets::ValuesToSave& valuesToSave,
                platform::Log& log, ReadNotes* notes = nullptr);

}  // namespace game::GameDataFile
