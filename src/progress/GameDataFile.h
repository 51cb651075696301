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

// Builds a new record from the text: missing members keep the constructor defaults, unknown
// members are ignored. False, with the fault in error, for text that is not JSON or holds a
// member of the wrong type; repeated keys of the upgrades map keep their first pair and are
// listed in duplicateKeys.
bool FromText(std::string_view text, GameAssets::ValuesToSave& out, std::string& error,
              std::vector<std::string>& duplicateKeys);

enum class LoadResult {
  Loaded,      // the record was replaced by the file's content
  NoFile,      // no game-data file; the record is untouched
  Unreadable,  // the file was moved aside; the record is untouched
};

// Replaces the game-data file in folder atomically: a crash or a full disk in the middle
// leaves the previous file whole. False (and a log line) when the file could not be written.
bool Save(const std::filesystem::path& folder, const GameAssets::ValuesToSave& valuesToSave,
          platform::Log& log);

// Replaces valuesToSave by the file's content when there is a readable file. A file that
// cannot be read is kept beside under "GameData.json.unreadable-<time>" so that the fresh
// start that follows never overwrites it.
LoadResult Load(const std::filesystem::path& folder, GameAssets::ValuesToSave& valuesToSave,
                platform::Log& log);

}  // namespace game::GameDataFile
