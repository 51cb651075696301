#pragma once
// The map screen: start a race in a mode, or go to the shop, the garage or the settings.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::UIHelp {

struct Map {
  template <class T>
  using H = platform::Handle<T>;

  H<platform::SceneObject> mainObject;
  H<platform::Button> manualstartGameButton;
  H<platform::Button> roboticstartGameButton;
  H<platform::Button> automaticstartGameButton;
  H<platform::Button> upgradeButton;
  H<platform::Button> selectCarButton;
  H<platform::Button> settingsButton;
  H<platform::Button> backButton;
  H<platform::Button> rewardVideoBtn;
  H<platform::Text> currentMoney;
  H<platform::SceneObject> roboticLockImg;
  H<platform::SceneObject> automaticLockImg;
  H<platform::SceneObject> adNotAvailable;

  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("manualstartGameButton", manualstartGameButton)(
        "roboticstartGameButton", roboticstartGameButton)(
        "automaticstartGameButton", automaticstartGameButton)("upgradeButton", upgradeButton)(
        "selectCarButton", selectCarButton)("settingsButton", settingsButton)(
        "backButton", backButton)("rewardVideoBtn", rewardVideoBtn)("currentMoney", currentMoney)(
        "roboticLockImg", roboticLockImg)("automaticLockImg", automaticLockImg)("adNotAvailable",
                                                                                adNotAvailable);
  }
  void ActivateAll();
  // Only the root: the buttons keep their own flags and come back with it.
  void DisableAll();
};

}  // namespace game::UIHelp
