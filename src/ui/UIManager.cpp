/*
 * Sets up a scene's screen holder when it is created and hides its screens in two groups, race and
 * menu. Hiding is passed on to each panel's own DisableAll, so a new panel stays visible until it
 * is added to its group here.
 */
#include "ui/UIManager.h"

#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "ui/ControlBindings.h"
#include "ui/CorrectName.h"
#include "ui/UIHelpSettings.h"

namespace game {

UIManager::UIManager() = default;
UIManager::UIManager(const UIManager&) = default;
UIManager::~UIManager() = default;

void UIManager::Describe(platform::Fields f) {
  f("currentDashboard", currentDashboard)("previousDashboard", previousDashboard)(
      "currentMenuInGame", currentMenuInGame)("delete", delete_)("rename", rename)(
      "renameError", renameError)("curName", curName)("setTachometerArrowRange",
                                                      setTachometerArrowRange)(
      "setSpeedometerArrowRange", setSpeedometerArrowRange)("setNitrometerArrowRange",
                                                            setNitrometerArrowRange)(
      "setPerfectStartRange", setPerfectStartRange)("setPerfectShiftRange", setPerfectShiftRange)(
      "currentMenusInGame", currentMenusInGame)("currentMenuPage", currentMenuPage)(
      "previousMenuPage", previousMenuPage)("hierarchy", hierarchy)("clickSound", clickSound)(
      "inGameUI", inGameUI)("menuUI", menuUI);
}

// Each panel decides what goes off: some switch only their root, others their buttons too. Show a
// screen again through its own ActivateAll, as its root alone may not bring the buttons back.
void UIManager::HideAllInGameUI() {
  inGameUI.gameUI.DisableAll();
  inGameUI.preGameTimer.DisableAll();
  inGameUI.pauseMenu.DisableAll();
  inGameUI.gameOver.DisableAll();
}

void UIManager::HideAllMenuUI() {
  menuUI.mainMenu.DisableAll();
  menuUI.settingsMenu.DisableAll();
  menuUI.upgradeMenu.DisableAll();
  menuUI.selectModes.DisableAll();
  menuUI.openMap.DisableAll();
  menuUI.showDemo.DisableAll();
}

// Without an object named "Click Sound" the handle is left as it was, and the row clicks skip the
// sound while it is unset.
void UIManager::OnCreate() {
  if (platform::SceneObject* click = runtime().FindObject("Click Sound")) {
    clickSound = click->GetComponent<platform::AudioSource>();
  }
  // A placed copy of the template carries the copy suffix; the holder keeps its plain name.
  object().SetName(GameHelp::CorrectName(object().name()));
  // The graphics-quality row: wire it and apply the stored choice.
  UIHelp::ManageSettingsButtons(*this);
  // The -1 asks for the stored choice. This has to follow ManageSettingsButtons, which records the
  // normal looks: restyling first would record the selected colour as that button's normal one.
  UIHelp::SetSettingsParameter(*this, menuUI.settingsMenu.graphicsButtons, -1,
                               StoredSettings::kCurrentQualityButton, UIHelp::kQualityParameter);
  UIHelp::ManageLanguageButtons(*this);
  // Replaces the field's initial MainMenu value.
  currentMenuPage = UIHelp::MenuPages::LobbyMainMenu;
  // The player's keys, like the quality, hold in every scene.
  Controls::ApplyStored(runtime());
}

}  // namespace game
