#include "ui/ButtonWiring.h"

#include <functional>

#include "audio_text/SoundManager.h"
#include "menu/MainMenuManager.h"
#include "platform/backend/KeyMap.h"
#include "platform/core/Runtime.h"
#include "ui/ControlBindings.h"
#include "ui/UIManager.h"

namespace game::UIHelp {

namespace {

using Action = std::function<void(MainMenuManager&)>;

// The click of a menu button: the click sound from its start when sound is on, then the
// button's operation. The listener ends quietly once the menu controller is gone.
void Wire(const platform::Handle<platform::Button>& button, MainMenuManager& menuManager,
          Action action) {
  platform::Button* b = button.Get();
  if (b == nullptr) return;
  b->onClick.AddListener(
      [menu = platform::Handle<MainMenuManager>(menuManager), action = std::move(action)] {
        MainMenuManager* m = menu.Get();
        if (m == nullptr) return;
        if (SoundManager::Sound(m->runtime())) {
          if (platform::AudioSource* click = m->clickSound.Get()) click->Play();
        }
        action(*m);
      });
}

// The frame any of the three demo players reports is above 0.
bool AnyDemoPlayed(const ShowDemo& demo) {
  for (const auto* player :
       {&demo.manualVideoPlayer, &demo.roboticVideoPlayer, &demo.autoVideoPlayer}) {
    if (const platform::VideoPlayer* vp = player->Get(); vp != nullptr && vp->frame() > 0)
      return true;
  }
  return false;
}

}  // namespace

void AddListeners(UIManager& currentUIManager, MainMenuManager& menuManager) {
  MenuUI& ui = currentUIManager.menuUI;
  MainMenuManager& m = menuManager;
  const platform::Handle<UIManager> holder(currentUIManager);

  Wire(ui.mainMenu.showDemoButton, m, [](MainMenuManager& menu) {
    menu.PrepareDemoVideos();
    menu.OpenMenu("show demo");
  });
  Wire(ui.showDemo.backButton, m, [holder](MainMenuManager& menu) {
    menu.PrepareDemoVideos();
    // Seeking finishes on the next frame, so the players still report where they stood.
    const bool isWait = holder && AnyDemoPlayed(holder->menuUI.showDemo);
    menu.CloseDemo(isWait);
  });
  Wire(ui.mainMenu.nextCar, m, [](MainMenuManager& menu) { menu.ChangeCar("+"); });
  Wire(ui.mainMenu.previousCar, m, [](MainMenuManager& menu) { menu.ChangeCar("-"); });
  Wire(ui.mainMenu.rewardVideoBtn, m, [](MainMenuManager& menu) { menu.ShowRewardedAd(); });
  Wire(ui.selectModes.backButton, m, [](MainMenuManager& menu) { menu.OpenMenu("menu"); });
  Wire(ui.selectModes.manualstartGameButton, m,
       [](MainMenuManager& menu) { menu.PlayManualLevel(); });
  Wire(ui.selectModes.roboticstartGameButton, m,
       [](MainMenuManager& menu) { menu.PlayRoboticLevel(); });
  Wire(ui.selectModes.automaticstartGameButton, m,
       [](MainMenuManager& menu) { menu.PlayAutomaticLevel(); });
  Wire(ui.selectModes.onNextButton, m, [](MainMenuManager& menu) { menu.onNext(); });
  Wire(ui.showDemo.manualModeDemo, m, [](MainMenuManager& menu) { menu.PlayManualDemo(); });
  Wire(ui.showDemo.roboticModeDemo, m, [](MainMenuManager& menu) { menu.PlayRoboticDemo(); });
  Wire(ui.showDemo.autoModeDemo, m, [](MainMenuManager& menu) { menu.PlayAutoDemo(); });
  Wire(ui.openMap.manualstartGameButton, m, [](MainMenuManager& menu) { menu.mapManualLevel(); });
  Wire(ui.openMap.roboticstartGameButton, m,
       [](MainMenuManager& menu) { menu.mapRoboticlLevel(); });
  Wire(ui.openMap.automaticstartGameButton, m,
       [](MainMenuManager& menu) { menu.mapAutomaticLevel(); });
  Wire(ui.openMap.upgradeButton, m, [](MainMenuManager& menu) { menu.OpenMenu("upgrade"); });
  Wire(ui.openMap.selectCarButton, m, [](MainMenuManager& menu) { menu.OpenMenu("menu"); });
  Wire(ui.openMap.settingsButton, m, [](MainMenuManager& menu) { menu.OpenMenu("settings"); });
  Wire(ui.openMap.backButton, m, [](MainMenuManager& menu) { menu.OpenMenu("menu"); });
  Wire(ui.openMap.rewardVideoBtn, m, [](MainMenuManager& menu) { menu.ShowRewardedAd(); });
  Wire(ui.mainMenu.raceButton, m, [](MainMenuManager& menu) { menu.OpenMenu("race modes"); });
  Wire(ui.mainMenu.rateUsBtn, m, [](MainMenuManager& menu) { menu.RateUs(); });
  Wire(ui.mainMenu.miniMapButton, m, [](MainMenuManager& menu) { menu.OpenMenu("open map"); });
  Wire(ui.mainMenu.exitButton, m, [](MainMenuManager& menu) { menu.CloseApp(); });
  Wire(ui.mainMenu.settingsButton, m, [](MainMenuManager& menu) { menu.OpenMenu("settings"); });
  Wire(ui.mainMenu.upgradeButton, m, [](MainMenuManager& menu) { menu.OpenMenu("upgrade"); });
  Wire(ui.upgradeMenu.rewardVideoBtn, m, [](MainMenuManager& menu) { menu.ShowRewardedAd(); });
  Wire(ui.upgradeMenu.backButton, m, [](MainMenuManager& menu) { menu.OpenMenu("menu"); });
  Wire(ui.upgradeMenu.engineButton, m,
       [](MainMenuManager& menu) { menu.ChooseUpgrade("engine", true); });
  Wire(ui.upgradeMenu.turboButton, m,
       [](MainMenuManager& menu) { menu.ChooseUpgrade("turbo", true); });
  Wire(ui.upgradeMenu.transmissionButton, m,
       [](MainMenuManager& menu) { menu.ChooseUpgrade("transmission", true); });
  Wire(ui.upgradeMenu.nitroButton, m,
       [](MainMenuManager& menu) { menu.ChooseUpgrade("nitro", true); });
  Wire(ui.upgradeMenu.weightButton, m,
       [](MainMenuManager& menu) { menu.ChooseUpgrade("weight", true); });
  Wire(ui.upgradeMenu.buyButton, m, [](MainMenuManager& menu) { menu.BuyUpgrade(); });
  Wire(ui.settingsMenu.backButton, m, [](MainMenuManager& menu) { menu.OpenMenu("menu"); });
}

void BindMenuKeys(UIManager& currentUIManager, MainMenuManager& menuManager) {
  auto* keys = menuManager.runtime().module<platform::KeyMap>();
  if (keys == nullptr) return;
  MenuUI& ui = currentUIManager.menuUI;
  auto bind = [&](std::string_view action, const platform::Handle<platform::Button>& button) {
    if (platform::Button* b = button.Get()) keys->BindElement(action, menuManager, b->object());
  };
  // Each page shows one of these at a time; the key presses the one on screen.
  for (const auto* back :
       {&ui.settingsMenu.backButton, &ui.upgradeMenu.backButton, &ui.selectModes.backButton,
        &ui.openMap.backButton, &ui.showDemo.backButton})
    bind(Controls::kPause, *back);
  bind(Controls::kConfirm, ui.selectModes.onNextButton);
  bind(Controls::kConfirm, ui.mainMenu.raceButton);
  bind(Controls::kConfirm, ui.upgradeMenu.buyButton);
  bind(Controls::kPrevious, ui.mainMenu.previousCar);
  bind(Controls::kNext, ui.mainMenu.nextCar);
}

}  // namespace game::UIHelp
