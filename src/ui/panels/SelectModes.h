#pragma once
// The choice of gearbox mode before a race.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game::UIHelp {

struct SelectModes {
  template <class T>
  using H = platform::Handle<T>;

  H<platform::SceneObject> mainObject;
  H<platform::SceneObject> _bottomBanner;
  H<platform::Button> manualstartGameButton;
  H<platform::Button> roboticstartGameButton;
  H<platform::Button> automaticstartGameButton;
  H<platform::Button> onNextButton;  // start the race in the chosen mode
  H<platform::Button> backButton;
  // Highlights of the chosen mode.
  H<platform::SceneObject> manualSelectBtn;
  H<platform::SceneObject> roboticSelectBtn;
  H<platform::SceneObject> automaticSelectBtn;
  // Lock marks of modes not yet earned.
  H<platform::SceneObject> roboticLockImg;
  H<platform::SceneObject> automaticLockImg;

  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("_bottomBanner", _bottomBanner)(
        "manualstartGameButton", manualstartGameButton)("roboticstartGameButton",
                                                        roboticstartGameButton)(
        "automaticstartGameButton", automaticstartGameButton)("onNextButton", onNextButton)(
        "backButton", backButton)("manualSelectBtn", manualSelectBtn)(
        "roboticSelectBtn", roboticSelectBtn)("automaticSelectBtn", automaticSelectBtn)(
        "roboticLockImg", roboticLockImg)("automaticLockImg", automaticLockImg);
  }
  // Locks the robotic and automatic choices each time; the menu unlocks the earned ones.
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
