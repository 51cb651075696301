#include "ui/panels/SettingsMenu.h"

#include "audio_text/SoundManager.h"
#include "ui/ControlsMenu.h"
#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

SettingsMenu::SettingsMenu() = default;

void SettingsMenu::Describe(platform::Fields f) {
  // The controls last: their page is drawn over the rest of the settings.
  f("mainObject", mainObject)("backButton", backButton)("soundManager", soundManager)(
      "currentSelectedSettingsButton", currentSelectedSettingsButton)(
      "graphicsButtons", graphicsButtons)("languageButtons", languageButtons)(
      "_bottomBanner", _bottomBanner)("firstTimeMenuOpened", firstTimeMenuOpened)("controls",
                                                                                  controls);
}

void SettingsMenu::ActivateAll() {
  for (const SettingsButton& entry : graphicsButtons) Activate(entry.button);
  ActivateEach(backButton, mainObject);
}

void SettingsMenu::DisableAll() {
  // The controls page closes with the settings and is closed when they show again.
  if (ControlsMenu* page = controls.Get()) page->Close();
  for (const SettingsButton& entry : graphicsButtons) SwitchNode(entry.button, false);
  SwitchOffEach(backButton, mainObject);
}

}  // namespace game::UIHelp
