#pragma once
// The shop's rule for a car or an upgrade stage, shared by the garage, the upgrade shop and
// the balance tool's careers.
#include <cstdint>

#include "progress/GameAssets.h"
#include "progress/SaturatingInt.h"

namespace game::GameHelp {

// The player has the money for the price and the level, counted as shown (from 1).
inline bool CanBuy(const GameAssets::ValuesToSave& progress, int32_t price, int32_t level) {
  return progress.currentMoney >= price && SaturatingAdd(progress.currentLevel, 1) >= level;
}

}  // namespace game::GameHelp
