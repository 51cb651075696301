/*
 * Holds handles to the elements of the results screen, plus one colour, for other code to fill and
 * read. The struct itself switches only mainObject; what the popups, panels and buttons show is
 * left to the code that uses the handles.
 */
#pragma once
// The results screen of a race.
#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/view/Animator.h"

namespace game::UIHelp {

struct GameOver {
  // Shortens the member declarations below.
  template <class T>
  using H = platform::Handle<T>;

  // The one node that ActivateAll and DisableAll switch; elements placed below it disappear with
  // it.
  H<platform::SceneObject> mainObject;
  H<platform::SceneObject> firstPlace;   // banner of a win
  H<platform::SceneObject> secondPlace;  // banner of a loss
  H<platform::Text> firstPlaceTxt;
  H<platform::Text> secondPlaceTxt;
  H<platform::Text> firstPlayerStats;   // winner's name and time
  H<platform::Text> secondPlayerStats;  // loser's name and time
  H<platform::Text> generalRaceProfit;
  // The names do not tell the type: this popup is a button, rewardPopUp is a text and ratingPopUp
  // a plain node.
  H<platform::Button> newLevelPopup;
  H<platform::Button> retryButton;
  H<platform::Button> rewardAdButton;
  H<platform::Text> rewardPopUp;
  H<platform::SceneObject> ratingPopUp;
  H<platform::Text> ratingPopUpTxt;
  H<platform::Text> raceProfit;
  H<platform::Text> perfectStart;
  H<platform::Text> perfectShifts;
  H<platform::Text> distanceBonus;
  H<platform::Animator> txtAnim;
  H<platform::Text> levelText;
  H<platform::Text> scoreText;
  H<platform::RawImage> firstPlayerBackground;
  H<platform::RawImage> secondPlayerBackground;
  H<platform::SceneObject> _bottomBanner;
  // A plain value among handles, so it has no unset state to test for.
  platform::Color currentPlayerHighlight;  // tint of the local player's stats background
  H<platform::Button> exit;
  H<platform::Button> restart;
  H<platform::SceneObject> preventClick;
  H<platform::SceneObject> needToUpgrade;
  H<platform::SceneObject> rateUsPanel;
  H<platform::SceneObject> rateUsBackground;
  H<platform::SceneObject> carGiftPanel;
  H<platform::SceneObject> carLockImg;
  H<platform::SceneObject> carTickImg;
  H<platform::SceneObject> freeCarGiftLoading;
  H<platform::SceneObject> adNotAvailable;
  H<platform::Button> cancelBtn;
  H<platform::Button> upgradeBtn;
  H<platform::Button> rateUsBtn;
  H<platform::Button> rateUsCancel;
  H<platform::Button> carClaimBtn;
  H<platform::Button> carCancelBtn;
  H<platform::AudioSource> nextLevelSound;

  void Describe(platform::Fields f);
  // Does not reset the popups, so any left on from an earlier showing must be switched off
  // separately.
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
