/*
 * Connects the menu's buttons and keys to the operations of MenuActions. AddListeners gives each
 * button a click listener through Wire, which plays the click sound and then runs the button's
 * action. BindMenuKeys ties keys to the same buttons, not to the operations, so the two functions
 * share one set of handles in MenuUI. Both skip a button that is not set. Listeners are added
 * without a check for earlier ones, so AddListeners should run once for a given set of buttons.
 */
#include "ui/ButtonWiring.h"

#include <functional>

#include "audio_text/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/ui/KeyMap.h"
#include "ui/ControlBindings.h"
#include "ui/MenuActions.h"
#include "ui/UIManager.h"

namespace game::UIHelp {

namespace {

using Action = std::function<void(MenuActions&)>;

// The click of a menu button: the click sound from its start when sound is on, then the
// button's operation. The listener ends quietly once the menu controller is gone.
void Wire(const platform::Handle<platform::Button>& button, MenuActions& menuManager,
          Action action) {
  platform::Button* b = button.Get();
  if (b == nullptr) return;
  b->onClick.AddListener(
      [b, menu = platform::Handle<MenuActions>(menuManager), action = std::move(action)] {
        // The listener belongs to the button, so the button is there whenever it runs.
        MenuActions* m = menu.Get();
        if (m == nullptr) return;
        // The sound setting is read at each click, so a change takes effect without wiring the
        // buttons again. A missing click source drops only the sound; the action still runs.
        if (SoundManager::Sound(b->runtime())) {
          if (platform::AudioSource* click = m->ClickSound()) click->Play();
        }
        action(*m);
      });
}

// The frame any of the three demo players reports is above 0.
bool AnyDemoPlayed(const ShowDemo& demo) {
  // The list holds the addresses of the handles, so none is copied. A player that is not set, or
  // that stands at frame 0 or below, does not count: frames 0, 0 and 12 give true, while 0, 0 and
  // 0 give false.
  for (const auto* player :
       {&demo.manualVideoPlayer, &demo.roboticVideoPlayer, &demo.autoVideoPlayer}) {
    if (const platform::VideoPlayer* vp = player->Get(); vp != nullptr && vp->frame() > 0)
      return true;
  }
  return false;
}

}  // namespace

void AddListeners(UIManager& currentUIManager, MenuActions& menuManager) {
  MenuUI& ui = currentUIManager.menuUI;
  MenuActions& m = menuManager;
  // The demo page's back listener runs long after this call has returned, so it captures a handle
  // instead of the reference. If the UI manager is gone by then, isWait is false and the demo
  // still closes.
  const platform::Handle<UIManager> holder(currentUIManager);

  // Pages are named by plain strings. A misspelt name compiles, so each must match one that the
  // menu controller's OpenMenu knows.
  Wire(ui.mainMenu.showDemoButton, m, [](MenuActions& menu) {
    menu.PrepareDemoVideos();
    menu.OpenMenu("show demo");
  });
  Wire(ui.showDemo.backButton, m, [holder](MenuActions& menu) {
    menu.PrepareDemoVideos();
    // Seeking finishes on the next frame, so the players still report where they stood.
    const bool isWait = holder && AnyDemoPlayed(holder->menuUI.showDemo);
    menu.CloseDemo(isWait);
  });
  // The direction travels as text: "+" for the next car and "-" for the previous one.
  Wire(ui.mainMenu.nextCar, m, [](MenuActions& menu) { menu.ChangeCar("+"); });
  Wire(ui.mainMenu.previousCar, m, [](MenuActions& menu) { menu.ChangeCar("-"); });
  Wire(ui.mainMenu.rewardVideoBtn, m, [](MenuActions& menu) { menu.ShowRewardedAd(); });
  Wire(ui.selectModes.backButton, m, [](MenuActions& menu) { menu.OpenMenu("menu"); });
  Wire(ui.selectModes.manualstartGameButton, m, [](MenuActions& menu) { menu.PlayManualLevel(); });
  Wire(ui.selectModes.roboticstartGameButton, m,
       [](MenuActions& menu) { menu.PlayRoboticLevel(); });
  Wire(ui.selectModes.automaticstartGameButton, m,
       [](MenuActions& menu) { menu.PlayAutomaticLevel(); });
  Wire(ui.selectModes.onNextButton, m, [](MenuActions& menu) { menu.onNext(); });
  Wire(ui.showDemo.manualModeDemo, m, [](MenuActions& menu) { menu.PlayManualDemo(); });
  Wire(ui.showDemo.roboticModeDemo, m, [](MenuActions& menu) { menu.PlayRoboticDemo(); });
  Wire(ui.showDemo.autoModeDemo, m, [](MenuActions& menu) { menu.PlayAutoDemo(); });
  // The map page's start buttons call the map operations, not the Play operations that the mode
  // page uses for the same three modes.
  Wire(ui.openMap.manualstartGameButton, m, [](MenuActions& menu) { menu.mapManualLevel(); });
  Wire(ui.openMap.roboticstartGameButton, m, [](MenuActions& menu) { menu.mapRoboticlLevel(); });
  Wire(ui.openMap.automaticstartGameButton, m, [](MenuActions& menu) { menu.mapAutomaticLevel(); });
  Wire(ui.openMap.upgradeButton, m, [](MenuActions& menu) { menu.OpenMenu("upgrade"); });
  Wire(ui.openMap.selectCarButton, m, [](MenuActions& menu) { menu.OpenMenu("menu"); });
  Wire(ui.openMap.settingsButton, m, [](MenuActions& menu) { menu.OpenMenu("settings"); });
  Wire(ui.openMap.backButton, m, [](MenuActions& menu) { menu.OpenMenu("menu"); });
  Wire(ui.openMap.rewardVideoBtn, m, [](MenuActions& menu) { menu.ShowRewardedAd(); });
  Wire(ui.mainMenu.raceButton, m, [](MenuActions& menu) { menu.OpenMenu("race modes"); });
  Wire(ui.mainMenu.rateUsBtn, m, [](MenuActions& menu) { menu.RateUs(); });
  Wire(ui.mainMenu.miniMapButton, m, [](MenuActions& menu) { menu.OpenMenu("open map"); });
  Wire(ui.mainMenu.exitButton, m, [](MenuActions& menu) { menu.CloseApp(); });
  Wire(ui.mainMenu.settingsButton, m, [](MenuActions& menu) { menu.OpenMenu("settings"); });
  Wire(ui.mainMenu.upgradeButton, m, [](MenuActions& menu) { menu.OpenMenu("upgrade"); });
  Wire(ui.upgradeMenu.rewardVideoBtn, m, [](MenuActions& menu) { menu.ShowRewardedAd(); });
  Wire(ui.upgradeMenu.backButton, m, [](MenuActions& menu) { menu.OpenMenu("menu"); });
  // The choice is not handed to BuyUpgrade, which takes no argument, so the menu controller has to
  // remember which upgrade was chosen last.
  Wire(ui.upgradeMenu.engineButton, m,
       [](MenuActions& menu) { menu.ChooseUpgrade("engine", true); });
  Wire(ui.upgradeMenu.turboButton, m, [](MenuActions& menu) { menu.ChooseUpgrade("turbo", true); });
  Wire(ui.upgradeMenu.transmissionButton, m,
       [](MenuActions& menu) { menu.ChooseUpgrade("transmission", true); });
  Wire(ui.upgradeMenu.nitroButton, m, [](MenuActions& menu) { menu.ChooseUpgrade("nitro", true); });
  Wire(ui.upgradeMenu.weightButton, m,
       [](MenuActions& menu) { menu.ChooseUpgrade("weight", true); });
  Wire(ui.upgradeMenu.buyButton, m, [](MenuActions& menu) { menu.BuyUpgrade(); });
  Wire(ui.settingsMenu.backButton, m, [](MenuActions& menu) { menu.OpenMenu("menu"); });
}

void BindMenuKeys(UIManager& currentUIManager, platform::Component& menuManager) {
  // Without a KeyMap module no keys are bound, and the buttons still work by clicking.
  auto* keys = menuManager.runtime().module<platform::KeyMap>();
  if (keys == nullptr) return;
  MenuUI& ui = currentUIManager.menuUI;
  // Captures by reference, which is enough because it is used only within this call.
  auto bind = [&](std::string_view action, const platform::Handle<platform::Button>& button) {
    if (platform::Button* b = button.Get()) keys->BindElement(action, menuManager, b->object());
  };
  // Each page shows one of these at a time; the key presses the one on screen.
  for (const auto* back :
       {&ui.settingsMenu.backButton, &ui.upgradeMenu.backButton, &ui.selectModes.backButton,
        &ui.openMap.backButton, &ui.showDemo.backButton})
    bind(Controls::kPause, *back);
  // Confirm serves three buttons on three pages: next on the mode page, race on the main page and
  // buy on the upgrade page. Another button bound to a key used here needs a page of its own, or
  // one press could match two.
  bind(Controls::kConfirm, ui.selectModes.onNextButton);
  bind(Controls::kConfirm, ui.mainMenu.raceButton);
  bind(Controls::kConfirm, ui.upgradeMenu.buyButton);
  // Only the main page changes cars, so these two keys have one button each.
  bind(Controls::kPrevious, ui.mainMenu.previousCar);
  bind(Controls::kNext, ui.mainMenu.nextCar);
}

}  // namespace game::UIHelp
