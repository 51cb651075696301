#pragma once
// The settings screen (menu and race): sound settings, the graphics-quality buttons, the
// language buttons and the controls page.
#include <cstdint>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

class ControlsMenu;
class SoundManager;

namespace UIHelp {

struct SettingsMenu {
  // A screen resolution; kept with the quality buttons, read by nothing.
  struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRateNumerator = 0;
    int32_t refreshRateDenominator = 1;

    void Describe(platform::Fields f) {
      f("width", width)("height", height)("refreshRateNumerator", refreshRateNumerator)(
          "refreshRateDenominator", refreshRateDenominator);
    }
  };

  // One graphics-quality button.
  struct SettingsButton {
    platform::Handle<platform::Button> button;
    int32_t indexNumber = 0;  // position in graphicsButtons, written at set-up
    Resolution resolution;
    int32_t qualitySettings = 0;  // the engine quality level this button selects
    int32_t frameRate = 0;
    platform::Handle<platform::Text> textPlaceholder;
    platform::Color normColor;  // the button's normal look as laid out, captured at set-up
    platform::Handle<platform::Sprite> normSprite;

    void Describe(platform::Fields f) {
      f("button", button)("indexNumber", indexNumber)("resolution", resolution)(
          "qualitySettings", qualitySettings)("frameRate", frameRate)(
          "textPlaceholder", textPlaceholder)("normColor", normColor)("normSprite", normSprite);
    }
  };

  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<platform::Button> backButton;
  platform::Handle<SoundManager> soundManager;
  platform::Handle<ControlsMenu> controls;  // its open button and the page it opens
  platform::Handle<platform::Button> currentSelectedSettingsButton;
  std::vector<SettingsButton> graphicsButtons;
  // One button per language of the content, in stored-index order (UIHelpSettings.h).
  std::vector<SettingsButton> languageButtons;
  platform::Handle<platform::SceneObject> _bottomBanner;
  bool firstTimeMenuOpened = false;

  // Out of line: the sound and controls handles need the complete component types.
  SettingsMenu();

  void Describe(platform::Fields f);
  void ActivateAll();
  void DisableAll();
};

}  // namespace UIHelp
}  // namespace game
