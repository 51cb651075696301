/*
 * Turns an upgrade stage into the signed, coloured texts beside the car's figures.
 * SetUpgradeValues pairs each text with its stage amount and car figure, converts the amount
 * through UpgradeAmount, has SetValue style it and finally shows all the texts. The car's figures
 * are only read here, so a preview changes nothing on the car. The enabling and disabling
 * functions walk the same list of texts, which keeps showing and hiding in step.
 */
#include "menu/UIHelpUpgradeValues.h"

#include <string>

#include "progress/SaturatingInt.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace game::UIHelp {

namespace {

// The five added-value texts with the stage amount and the car figure that feed them, in
// page order; only mass has its colours reversed.
template <class F>
void ForEachAdditionalText(UpgradeMenu& page, F&& f) {
  f(page.maxSpeedAdditionalText);
  f(page.accelerationAdditionalText);
  f(page.powerAdditionalText);
  f(page.nitroTimeAdditionalText);
  f(page.massAdditionalText);
}

}  // namespace

// With AddPercent, 15 on a figure of 250 gives 37.5 and so 37, and -15 gives -37. A small
// percentage of a small figure can come out as 0. For any other type the current value plays no
// part.
int32_t UpgradeAmount(int32_t upgradeValue, float currentValue, GameHelp::UpgradesType type) {
  if (type != GameHelp::UpgradesType::AddPercent) return upgradeValue;
  return TruncateToInt32(static_cast<float>(upgradeValue) / 100.0f * currentValue);
}

void SetUpgradeValues(UIManager& currentUIManager,
                      const GameHelp::UpgradeParameter& upgradeParameter,
                      const CarHelp::CarInfo& currentParameters,
                      GameHelp::UpgradesType upgradesType) {
  UpgradeMenu& page = currentUIManager.menuUI.upgradeMenu;
  // Each row ties a text to the amount and figure that belong to it; a new figure needs a row here
  // and a line in ForEachAdditionalText, or it would not be shown and hidden with the rest.
  const struct {
    const platform::Handle<platform::Text>& text;
    int32_t amount;
    int32_t figure;
    bool inverse;
  } rows[] = {
      {page.maxSpeedAdditionalText, upgradeParameter.addSpeedValue, currentParameters.MaxSpeed,
       false},
      {page.accelerationAdditionalText, upgradeParameter.addAccelerationValue,
       currentParameters.Acceleration, false},
      {page.powerAdditionalText, upgradeParameter.addPowerValue, currentParameters.Power, false},
      {page.nitroTimeAdditionalText, upgradeParameter.addNitroValue, currentParameters.nitroTime,
       false},
      {page.massAdditionalText, upgradeParameter.addMassValue, currentParameters.Mass, true},
  };
  for (const auto& row : rows) {
    if (!row.text) continue;
    SetValue(row.text, UpgradeAmount(row.amount, static_cast<float>(row.figure), upgradesType),
             row.inverse);
  }
  // Comes after the writing, so the texts are switched on with this stage's values already in
  // them.
  EnableAllAdditionalTexts(currentUIManager);
}

// The sign of the text follows the value, while inverseColor swaps only the colours: -20 on mass
// reads "-20" in the gain colour.
void SetValue(const platform::Handle<platform::Text>& text, int32_t value, bool inverseColor) {
  platform::Text* label = text.Get();
  if (label == nullptr) return;
  if (value > 0) {
    label->color = inverseColor ? kLossColor : kGainColor;
    // Appended in pieces: GCC 12 at -O3 reports a false -Wrestrict overlap in "+" + string.
    std::string gain(1, '+');
    gain += std::to_string(value);
    label->text = std::move(gain);
  } else if (value == 0) {
    // Signed like the others, so a zero beside a figure never reads as one more digit.
    label->color = kNeutralColor;
    label->text = "+0";
  } else {
    label->color = inverseColor ? kGainColor : kLossColor;
    // The number brings its own minus sign, unlike the gain above.
    label->text = std::to_string(value);
  }
}

// Converts the amount first, so colour and sign follow the truncated result: 1 percent of 50 shows
// as "+0".
void SetValue(const platform::Handle<platform::Text>& text, int32_t upgradeValue,
              float currentValue, bool inverseColor, GameHelp::UpgradesType upgradesType) {
  SetValue(text, UpgradeAmount(upgradeValue, currentValue, upgradesType), inverseColor);
}

void EnableAllAdditionalTexts(UIManager& currentUIManager) {
  ForEachAdditionalText(currentUIManager.menuUI.upgradeMenu,
                        [](const platform::Handle<platform::Text>& t) { Activate(t); });
}

void DisableAllAdditionalTexts(UIManager& currentUIManager) {
  ForEachAdditionalText(currentUIManager.menuUI.upgradeMenu,
                        [](const platform::Handle<platform::Text>& t) { SwitchNode(t, false); });
}

}  // namespace game::UIHelp
