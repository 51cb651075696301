/*
 * Shows and hides the garage screen by switching its root, the level bar and a shared list of
 * buttons. Both directions use that list, so a button added to it is handled by each. The gift
 * panels, notices, buyImage and upgradeBtn are not touched here and keep their own flags.
 */
#include "ui/panels/MainMenu.h"

#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

void MainMenu::Describe(platform::Fields f) {
  f("mainObject", mainObject)("currentMoney", currentMoney)("currentScore", currentScore)(
      "currentLevel", currentLevel)("nextLevel", nextLevel)("currentLevelFill", currentLevelFill)(
      "raceButton", raceButton)("miniMapButton", miniMapButton)("upgradeButton", upgradeButton)(
      "settingsButton", settingsButton)("rewardVideoBtn", rewardVideoBtn)("exitButton", exitButton)(
      "showDemoButton", showDemoButton)("previousCar", previousCar)("nextCar", nextCar)(
      "selectCarButton", selectCarButton)("buyImage", buyImage)("upgradeBtn", upgradeBtn)(
      "selectBtn", selectBtn)("selectCarTxt2", selectCarTxt2)("rateUsBtn", rateUsBtn)(
      "carStatus", carStatus)("carPriceTxt", carPriceTxt)("selectButtonText", selectButtonText)(
      "maxSpeedText", maxSpeedText)("accelerationText", accelerationText)("powerText", powerText)(
      "nitroTimeText", nitroTimeText)("massText", massText)("carName", carName)(
      "roboticGiftPanel", roboticGiftPanel)("roboticLockImg", roboticLockImg)(
      "roboticTickImg", roboticTickImg)("automaticGiftPanel", automaticGiftPanel)(
      "automaticLockImg", automaticLockImg)("automaticTickImg", automaticTickImg)(
      "adNotAvailable", adNotAvailable)("storePageNotice", storePageNotice)(
      "saveNotice", saveNotice)("levelUpNotice", levelUpNotice);
}

namespace {

// Every button, in field order; the texts follow their parents and are never switched.
template <class F>
void ForEachButton(MainMenu& m, F&& f) {
  // Passes all twelve handles in a single call, which is why the callers give a lambda taking a
  // parameter pack. Despite its name, upgradeBtn is a scene node and is not listed.
  f(m.raceButton, m.miniMapButton, m.upgradeButton, m.settingsButton, m.rewardVideoBtn,
    m.exitButton, m.showDemoButton, m.previousCar, m.nextCar, m.selectCarButton, m.selectBtn,
    m.rateUsBtn);
}

}  // namespace

void MainMenu::ActivateAll() {
  ForEachButton(*this, [](const auto&... b) { ActivateEach(b...); });
  // Activating a button also turns on its ancestors; naming the root here shows it even when the
  // button handles are unset.
  ActivateEach(mainObject, currentLevelFill);
}

// The buttons' own flags go off too, so switching on mainObject alone later would show the screen
// without them.
void MainMenu::DisableAll() {
  SwitchOffEach(mainObject, currentLevelFill);
  ForEachButton(*this, [](const auto&... b) { SwitchOffEach(b...); });
}

}  // namespace game::UIHelp
