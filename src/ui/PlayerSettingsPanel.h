/*
 * Gathers handles to four switch buttons and a slider in one component, so that other code can
 * reach them without searching the page. It only holds and describes them: it neither creates nor
 * wires the controls, so a handle stays empty until something outside the class fills it.
 */
#pragma once
// The controls this game adds to the settings page, by name (for scripts and tests).
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace game {

class PlayerSettingsPanel : public platform::ComponentOf<PlayerSettingsPanel> {
 public:
  static constexpr std::string_view kTypeName = "PlayerSettingsPanel";

  platform::Handle<platform::Button> ghostSwitch;
  platform::Handle<platform::Button> colourSafeSwitch;
  platform::Handle<platform::Button> reducedMotionSwitch;
  platform::Handle<platform::Button> captionsSwitch;
  platform::Handle<platform::Slider> scaleSlider;

  void Describe(platform::Fields f) override {
    f("ghostSwitch", ghostSwitch)("colourSafeSwitch", colourSafeSwitch)(
        "reducedMotionSwitch", reducedMotionSwitch)("captionsSwitch", captionsSwitch)("scaleSlider",
                                                                                      scaleSlider);
  }
};

}  // namespace game
