/*
 * Shows and hides the upgrade shop and names its handles for the field visitor. One private helper
 * holds the list of buttons and texts, and both switching methods pass it a callable, so the two
 * cannot drift apart. The root object is handled separately: last when showing, first when hiding.
 */
#include "ui/panels/UpgradeMenu.h"

#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

void UpgradeMenu::Describe(platform::Fields f) {
  f("mainObject", mainObject)("backButton", backButton)("buyButton", buyButton)(
      "engineButton", engineButton)("turboButton", turboButton)(
      "transmissionButton", transmissionButton)("nitroButton", nitroButton)(
      "weightButton", weightButton)("rewardVideoBtn", rewardVideoBtn)(
      "priceAndLevelText", priceAndLevelText)("priceTxt", priceTxt)("nameText", nameText)(
      "maxSpeedText", maxSpeedText)("accelerationText", accelerationText)("powerText", powerText)(
      "nitroTimeText", nitroTimeText)("massText", massText)("maxSpeedAdditionalText",
                                                            maxSpeedAdditionalText)(
      "accelerationAdditionalText", accelerationAdditionalText)("powerAdditionalText",
                                                                powerAdditionalText)(
      "nitroTimeAdditionalText", nitroTimeAdditionalText)("massAdditionalText", massAdditionalText)(
      "currentMoney", currentMoney)("tapImage", tapImage)("adNotAvailable", adNotAvailable);
}

namespace {

// Every button and every text, in field order.
template <class F>
void ForEachButtonAndText(UpgradeMenu& m, F&& f) {
  // The callable receives all handles in one call, as a pack. The objects tapImage and
  // adNotAvailable are left out, so neither ActivateAll nor DisableAll switches them directly; a
  // new button or text must be added here to be switched.
  f(m.backButton, m.buyButton, m.engineButton, m.turboButton, m.transmissionButton, m.nitroButton,
    m.weightButton, m.rewardVideoBtn, m.priceAndLevelText, m.priceTxt, m.nameText, m.maxSpeedText,
    m.accelerationText, m.powerText, m.nitroTimeText, m.massText, m.maxSpeedAdditionalText,
    m.accelerationAdditionalText, m.powerAdditionalText, m.nitroTimeAdditionalText,
    m.massAdditionalText, m.currentMoney);
}

}  // namespace

void UpgradeMenu::ActivateAll() {
  // The lambda is generic because the pack mixes button and text handles.
  ForEachButtonAndText(*this, [](const auto&... e) { ActivateEach(e...); });
  Activate(mainObject);
}

void UpgradeMenu::DisableAll() {
  SwitchNode(mainObject, false);
  ForEachButtonAndText(*this, [](const auto&... e) { SwitchOffEach(e...); });
}

}  // namespace game::UIHelp
