#pragma once
// The racing screen with its launch gauge and the list of cockpit layouts.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui/Dashboard.h"

namespace game::UIHelp {

struct GameUI {
  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<platform::SceneObject> _bottomBanner;  // room kept for a banner ad
  platform::Handle<platform::AudioSource> countDownSound;
  platform::Handle<platform::Text> countdownText;
  platform::Handle<platform::Text> gamePopUp;       // short messages during the race
  platform::Handle<platform::Text> startGamePopUp;  // the launch message
  platform::Handle<platform::Button> pauseButton;
  platform::Handle<platform::SceneObject> dashboard2;  // root of the launch gauge
  platform::Handle<platform::SceneObject> blinkLightAnim2;
  platform::Handle<platform::RawImage> tachometerArrow2;
  platform::Handle<platform::Button> gasButton2;
  platform::Handle<platform::Image> tachoProgressBar2;
  platform::Vec2 perfectStartRange{-50, 50};
  platform::Vec2 perfectShiftRange{-50, 50};
  platform::Vec2 tachometerLimits{-100, 100};
  std::vector<Dashboard> dashboards{Dashboard{}};

  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("_bottomBanner", _bottomBanner)("countDownSound", countDownSound)(
        "countdownText", countdownText)("gamePopUp", gamePopUp)("startGamePopUp", startGamePopUp)(
        "pauseButton", pauseButton)("dashboard2", dashboard2)("blinkLightAnim2", blinkLightAnim2)(
        "tachometerArrow2", tachometerArrow2)("gasButton2", gasButton2)(
        "tachoProgressBar2", tachoProgressBar2)("perfectStartRange", perfectStartRange)(
        "perfectShiftRange", perfectShiftRange)("tachometerLimits", tachometerLimits)("dashboards",
                                                                                      dashboards);
  }

  // Shows the racing screen and the selected dashboard; the pop-ups stay hidden until their
  // owners show them.
  void ActivateAll(int selectedDashboard);
  void DisableAll();
};

}  // namespace game::UIHelp
