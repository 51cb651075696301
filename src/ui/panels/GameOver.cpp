/*
 * Names the results screen's elements for the field visitor and shows or hides the whole screen
 * through its root node alone.
 */
#include "ui/panels/GameOver.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

// Each key is spelt exactly like its member, leading underscore included, and the chain runs in
// declaration order. The highlight colour goes through the same chain as the handles.
void GameOver::Describe(platform::Fields f) {
  f("mainObject", mainObject)("firstPlace", firstPlace)("secondPlace", secondPlace)(
      "firstPlaceTxt", firstPlaceTxt)("secondPlaceTxt", secondPlaceTxt)(
      "firstPlayerStats", firstPlayerStats)("secondPlayerStats", secondPlayerStats)(
      "generalRaceProfit", generalRaceProfit)("newLevelPopup", newLevelPopup)(
      "retryButton", retryButton)("rewardAdButton", rewardAdButton)("rewardPopUp", rewardPopUp)(
      "ratingPopUp", ratingPopUp)("ratingPopUpTxt", ratingPopUpTxt)("raceProfit", raceProfit)(
      "perfectStart", perfectStart)("perfectShifts", perfectShifts)("distanceBonus", distanceBonus)(
      "txtAnim", txtAnim)("levelText", levelText)("scoreText", scoreText)("firstPlayerBackground",
                                                                          firstPlayerBackground)(
      "secondPlayerBackground", secondPlayerBackground)("_bottomBanner", _bottomBanner)(
      "currentPlayerHighlight", currentPlayerHighlight)("exit", exit)("restart", restart)(
      "preventClick", preventClick)("needToUpgrade", needToUpgrade)("rateUsPanel", rateUsPanel)(
      "rateUsBackground", rateUsBackground)("carGiftPanel", carGiftPanel)("carLockImg", carLockImg)(
      "carTickImg", carTickImg)("freeCarGiftLoading", freeCarGiftLoading)(
      "adNotAvailable", adNotAvailable)("cancelBtn", cancelBtn)("upgradeBtn", upgradeBtn)(
      "rateUsBtn", rateUsBtn)("rateUsCancel", rateUsCancel)("carClaimBtn", carClaimBtn)(
      "carCancelBtn", carCancelBtn)("nextLevelSound", nextLevelSound);
}

// SwitchNode leaves the ancestors alone, unlike Activate, so the screen stays unseen while a node
// above mainObject is off.
void GameOver::ActivateAll() { SwitchNode(mainObject, true); }

// Popups and buttons keep their own active flags, so one left on below the root shows again with
// the next ActivateAll.
void GameOver::DisableAll() { SwitchNode(mainObject, false); }

}  // namespace game::UIHelp
