#pragma once
// One cockpit layout of the racing screen: tachometer, nitro gauge, speed and gear read-outs
// and the driving buttons. Several layouts may exist; a race uses one.
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game::UIHelp {

struct Dashboard {
  std::string name = "Dashboard 1";
  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<platform::Image> nitrometerArrow;  // its fill shows the nitro left
  platform::Handle<platform::Text> speedometerText;
  platform::Handle<platform::RawImage> tachometerArrow;  // turned about the screen axis
  platform::Handle<platform::Text> currentGearText;
  platform::Handle<platform::Button> nextGearButton;
  platform::Handle<platform::Button> previousGearButton;
  platform::Handle<platform::Button> useNitroButton;
  platform::Handle<platform::Button> gasButton;
  platform::Handle<platform::Image> tachoProgressBar;
  platform::Handle<platform::SceneObject> blinkLightAnim;  // shift light
  // Needle-angle ranges: x the lower, y the upper bound.
  platform::Vec2 perfectStartRange{-50, 50};
  platform::Vec2 perfectShiftRange{-50, 50};
  // y: needle at rest; x: needle at the gear's top speed.
  platform::Vec2 tachometerLimits{-100, 100};
  platform::Vec2 nitrometerLimits{-100, 100};
  float maxSpeed = 280;
  float minSpeed = 20;

  void Describe(platform::Fields f) {
    f("name", name)("mainObject", mainObject)("nitrometerArrow", nitrometerArrow)(
        "speedometerText", speedometerText)("tachometerArrow", tachometerArrow)(
        "currentGearText", currentGearText)("nextGearButton", nextGearButton)(
        "previousGearButton", previousGearButton)("useNitroButton", useNitroButton)(
        "gasButton", gasButton)("tachoProgressBar", tachoProgressBar)(
        "blinkLightAnim", blinkLightAnim)("perfectStartRange", perfectStartRange)(
        "perfectShiftRange", perfectShiftRange)("tachometerLimits", tachometerLimits)(
        "nitrometerLimits", nitrometerLimits)("maxSpeed", maxSpeed)("minSpeed", minSpeed);
  }

  // The gauge images and the shift light belong to their owners and are left alone.
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
