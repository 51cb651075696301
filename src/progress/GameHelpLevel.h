#pragma once
// The player level from the score, and the position comparison of the camera moves.
#include "platform/core/Math.h"
#include "progress/GameAssets.h"

namespace platform {
class Runtime;
}

namespace game::GameHelp {

// True when the points differ by less than 1 in each of x, y and z.
bool ReachedPosition(platform::Vec3 position1, platform::Vec3 position2);

// From the current level on, the first level whose upper bound is not below the score (the
// last level for a score above every bound) becomes the level and the game data is saved: a
// score exactly on a bound stays in that level, as the race results count it. Without such a
// level nothing changes and nothing is written. The level never goes down.
void CalculateLevel(platform::Runtime& runtime, GameAssets& gameAssets);

}  // namespace game::GameHelp
