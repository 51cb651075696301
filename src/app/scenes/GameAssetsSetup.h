#pragma once
// The one game-wide data asset of a run, registered under its resource name before the first
// scene loads: the tables of the content and a fresh progress record (the menu reads the
// game-data file into it on creation).
#include "app/content/GameContent.h"
#include "platform/core/Runtime.h"
#include "progress/GameAssets.h"

namespace app {

game::GameAssets& RegisterGameAssets(platform::Runtime& runtime, const GameContent& content);

}  // namespace app
