#pragma once
// The one game-wide data asset of a run, registered under its resource name before the first
// scene loads: the tables of the content, the car lists with their templates (built into the
// runtime's template store), and a fresh progress record (the menu reads the game-data file
// into it on creation). Throws platform::JsonError for an invalid car template; unknown fields of
// the templates are appended to warnings.
#include <string>
#include <vector>

#include "app/content/GameContent.h"
#include "platform/core/Runtime.h"
#include "progress/GameAssets.h"

namespace app {

game::GameAssets& RegisterGameAssets(platform::Runtime& runtime, const GameContent& content,
                                     std::vector<std::string>& warnings);

}  // namespace app
