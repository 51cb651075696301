#include "progress/GameHelpLevel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace game::GameHelp {

bool ReachedPosition(platform::Vec3 position1, platform::Vec3 position2) {
  return std::fabs(position1.x - position2.x) < 1.0f &&
         std::fabs(position1.y - position2.y) < 1.0f && std::fabs(position1.z - position2.z) < 1.0f;
}

void CalculateLevel(platform::Runtime& runtime, GameAssets& gameAssets) {
  auto& values = gameAssets.valuesToSave;
  const auto& levels = gameAssets.levels;
  const size_t n = levels.size();
  const float score = static_cast<float>(values.currentScore);
  // A negative level (a hand-edited file) searches from the first level.
  for (size_t i = static_cast<size_t>(std::max(values.currentLevel, 0)); i < n; ++i) {
    // The results' rule: a level is left once the score passes its upper bound, so a score on
    // the bound stays in the level.
    const float upper = levels[i].limits.y;
    if (upper >= score || i + 1 == n) {
      values.currentLevel = static_cast<int32_t>(i);
      GameAssets::SaveDataToFile(runtime, values);
      return;
    }
  }
}

}  // namespace game::GameHelp
