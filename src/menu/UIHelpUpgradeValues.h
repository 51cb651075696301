#pragma once
// The upgrade shop's preview of what the next stage adds to each car figure: a gain in
// yellow with a plus sign, a loss in red, the colours reversed for mass (less is better).
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "progress/GameHelpRecords.h"
#include "vehicle/CarHelp.h"

namespace game {

class UIManager;

namespace UIHelp {

inline constexpr platform::Color kGainColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr platform::Color kLossColor{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Color kNeutralColor{1.0f, 1.0f, 1.0f, 1.0f};

// What a stage amount means for a figure: the amount itself, or that percentage of the
// figure (single precision, truncated toward zero).
int32_t UpgradeAmount(int32_t upgradeValue, float currentValue, GameHelp::UpgradesType type);

// Writes the five added-value texts of the upgrade page for this stage and shows them.
void SetUpgradeValues(UIManager& currentUIManager,
                      const GameHelp::UpgradeParameter& upgradeParameter,
                      const CarHelp::CarInfo& currentParameters,
                      GameHelp::UpgradesType upgradesType);

// One styled value: "+N" and the gain colour above 0 (loss colour when inverseColor), "0" in
// the neutral colour, "-N" in the loss colour below 0 (gain colour when inverseColor).
void SetValue(const platform::Handle<platform::Text>& text, int32_t value, bool inverseColor);
void SetValue(const platform::Handle<platform::Text>& text, int32_t upgradeValue,
              float currentValue, bool inverseColor, GameHelp::UpgradesType upgradesType);

void EnableAllAdditionalTexts(UIManager& currentUIManager);
void DisableAllAdditionalTexts(UIManager& currentUIManager);

}  // namespace UIHelp
}  // namespace game
