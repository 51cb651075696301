#include "ui/panels/SettingsMenu.h"

#include "audio_text/SoundManager.h"
#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

SettingsMenu::SettingsMenu() = default;

void SettingsMenu::Describe(platform::Fields f) {
  f("mainObject", mainObject)("backButton", backButton)("soundManager", soundManager)(
      "currentSelectedSettingsButton", currentSelectedSettingsButton)(
      "graphicsButtons", graphicsButtons)("languageButtons", languageButtons)(
      "_bottomBanner", _bottomBanner)("firstTimeMenuOpened", firstTimeMenuOpened);
}

void SettingsMenu::ActivateAll() {
  for (const SettingsButton& entry : graphicsButtons) Activate(entry.button);
  ActivateEach(backButton, mainObject);
}

void SettingsMenu::DisableAll() {
  for (const SettingsButton& entry : graphicsButtons) SwitchNode(entry.button, false);
  SwitchOffEach(backButton, mainObject);
}

}  // namespace game::UIHelp
