#pragma once
// The game-data file: the progress record as one line of JSON, members in field order,
// no spaces, integers only; the same record always gives the same bytes.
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

}  // namespace game::GameDataFile
