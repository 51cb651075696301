#pragma once
// The garage and lobby of the menu scene.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::UIHelp {

struct MainMenu {
  template <class T>
  using H = platform::Handle<T>;

  H<platform::SceneObject> mainObject;
  H<platform::Text> currentMoney;
  H<platform::Text> currentScore;
  H<platform::Text> currentLevel;
  H<platform::Text> nextLevel;
  H<platform::Image> currentLevelFill;  // progress towards the next level
  H<platform::Button> raceButton;
  H<platform::Button> miniMapButton;
  H<platform::Button> upgradeButton;
  H<platform::Button> settingsButton;
  H<platform::Button> rewardVideoBtn;
  H<platform::Button> exitButton;
  H<platform::Button> showDemoButton;
  H<platform::Button> previousCar;
  H<platform::Button> nextCar;
  H<platform::Button> selectCarButton;
  H<platform::SceneObject> buyImage;    // the shown car is for sale
  H<platform::SceneObject> upgradeBtn;  // the shown car can be upgraded
  H<platform::Button> selectBtn;
  H<platform::Text> selectCarTxt2;
  H<platform::Button> rateUsBtn;
  H<platform::Text> carStatus;
  H<platform::Text> carPriceTxt;
  H<platform::Text> selectButtonText;
  H<platform::Text> maxSpeedText;
  H<platform::Text> accelerationText;
  H<platform::Text> powerText;
  H<platform::Text> nitroTimeText;
  H<platform::Text> massText;
  H<platform::Text> carName;  // the shown car's name
  H<platform::SceneObject> roboticGiftPanel;
  H<platform::SceneObject> roboticLockImg;
  H<platform::SceneObject> roboticTickImg;
  H<platform::SceneObject> automaticGiftPanel;
  H<platform::SceneObject> automaticLockImg;
  H<platform::SceneObject> automaticTickImg;
  H<platform::SceneObject> adNotAvailable;
  // Shown for a while when Rate us could not open the store page.
  H<platform::Text> storePageNotice;
  // Shown while the progress cannot be saved ("Progress can't be saved: ...").
  H<platform::Text> saveNotice;
  // Shown for a moment when the profile finds the player a level higher than stored.
  H<platform::Text> levelUpNotice;

  void Describe(platform::Fields f);
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
