/*
 * Turns clicks, pedal presses and bound keys into changes of the race flags, calls on the player's
 * car, menu switches and scene loads. WireRaceButtons and WireDashboard attach listeners that hold
 * a handle to the manager, and bind keys to the same buttons so that both take one path. The
 * pedals only write flags, while gears and nitro go straight to the player's car once the race has
 * started. Pausing ties together the pause flag, the time scale, the listener pause and the
 * visible screens, so Pause and ResumeRace have to change all of these as a pair. The ways out
 * either reload the current scene or load another by index.
 */
#include <cmath>

// The race scene's buttons: gear, nitro and gas pedals, the pause menu with its settings
// panel, the results screen's buttons, and the ways out of the scene.
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/PointerEvents.h"
#include "race/GameManager.h"
#include "race/MenuRequests.h"
#include "race/RacePlatform.h"
#include "ui/ControlBindings.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {
// Exit ends in this scene, while GotoUpgrade and the "exit" completion go to kMenuSceneIndex.
constexpr int kSplashScene = 0;
constexpr int kMenuSceneIndex = 1;
constexpr float kExitDelay = 0.2f;
// Needle angles closer than this to the full-scale end of the tachometer read as a late shift.
constexpr float kTooLateWindow = 40.0f;

// Any string other than exactly "+" counts as release or shift down, including an empty one.
bool IsPlus(std::string_view type) { return type == "+"; }

// In these modes ResumeRace hides both gear buttons and leaves the dashboard's pedal showing.
bool GasPedalMode() {
  return GameModes::selectedMode == GameModes::ROBOTIC ||
         GameModes::selectedMode == GameModes::AUTOMATIC;
}
}  // namespace

// Press and release of a pedal instead of a click: every press is matched by one release,
// also when the finger slides off before lifting.
namespace UIHelp {

void setButtonEvent(platform::SceneObject& button, GameManager& gameManager) {
  auto& events = button.AddComponent<platform::PointerEvents>();
  // The callbacks outlive this call, so they capture a handle rather than the reference and look
  // the manager up on each event. Once it is gone they do nothing.
  platform::Handle<GameManager> manager(gameManager);
  events.onPress.AddListener([manager] {
    if (GameManager* gm = manager.Get()) {
      gm->runtime().log().Info("Gass down");
      gm->PressGasUIButton("+");
    }
  });
  events.onRelease.AddListener([manager] {
    if (GameManager* gm = manager.Get()) {
      gm->runtime().log().Info("Gass up");
      gm->PressGasUIButton("-");
    }
  });
}

// Same wiring as setButtonEvent, but it drives pressGasUI2 and pressGas2, so the two pedals never
// overwrite each other's state.
void setButtonEvent2(platform::SceneObject& button, GameManager& gameManager) {
  auto& events = button.AddComponent<platform::PointerEvents>();
  platform::Handle<GameManager> manager(gameManager);
  events.onPress.AddListener([manager] {
    if (GameManager* gm = manager.Get()) {
      gm->runtime().log().Info("Gass down");
      gm->PressGasUIButton2("+");
    }
  });
  events.onRelease.AddListener([manager] {
    if (GameManager* gm = manager.Get()) {
      gm->runtime().log().Info("Gass up");
      gm->PressGasUIButton2("-");
    }
  });
}

}  // namespace UIHelp

// ---- wiring ----

void GameManager::PlayClick(bool heardInPause) {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr || !SoundOn()) return;
  if (platform::AudioSource* click = ui->clickSound.Get()) {
    // Lets the click sound on while the listener is paused. Pause, for instance, silences the
    // listener right after this click starts. The flag stays set on the shared click source, since
    // nothing here clears it.
    if (heardInPause) click->ignoreListenerPause = true;
    click->Play();
  }
}

// Adds a listener that plays the click first and then runs the action, so the sound has started
// before the action pauses the race or leaves the scene. An unset button is skipped. Listeners add
// up: wiring a button twice would run its action twice, which for a toggle such as Pause would
// cancel itself out.
void GameManager::WireClick(platform::Button* button, bool heardInPause,
                            void (GameManager::*action)()) {
  if (button == nullptr) return;
  platform::Handle<GameManager> self(*this);
  button->onClick.AddListener([self, heardInPause, action] {
    if (GameManager* gm = self.Get()) {
      gm->PlayClick(heardInPause);
      (gm->*action)();
    }
  });
}

// Needs the UI holder to be set already; without it no button or key is wired. The order of the
// key bindings is part of the behaviour, because it decides which button a shared key presses.
void GameManager::WireRaceButtons() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  auto& screen = ui->inGameUI.gameUI;
  auto& pauseMenu = ui->inGameUI.pauseMenu;
  auto& results = ui->inGameUI.gameOver;
  constexpr bool kHeardInPause = true;
  constexpr bool kNormal = false;

  WireClick(screen.pauseButton.Get(), kHeardInPause, &GameManager::Pause);
  // Resume shares Pause with the pause button: the method toggles, and the pause flag is already
  // true while this menu is open.
  WireClick(pauseMenu.resumeButton.Get(), kNormal, &GameManager::Pause);
  WireClick(pauseMenu.exitButton.Get(), kNormal, &GameManager::Exit);
  WireClick(pauseMenu.optionsButton.Get(), kHeardInPause, &GameManager::OptionsMenu);
  // Wired by hand because SwitchMenu takes an argument, which the plain member pointer of
  // WireClick cannot carry.
  if (platform::Button* back = ui->menuUI.settingsMenu.backButton.Get()) {
    platform::Handle<GameManager> self(*this);
    back->onClick.AddListener([self] {
      if (GameManager* gm = self.Get()) {
        gm->PlayClick(false);
        gm->SwitchMenu("pause");
      }
    });
  }
  WireClick(results.restart.Get(), kNormal, &GameManager::Restart);
  // The results' own race-again button, shown unless a new level sends the player to the
  // menu (ShowMenu): the same way back into the race.
  WireClick(results.retryButton.Get(), kNormal, &GameManager::Restart);
  WireClick(results.exit.Get(), kHeardInPause, &GameManager::Exit);
  WireClick(results.newLevelPopup.Get(), kNormal, &GameManager::Exit);
  WireClick(results.rewardAdButton.Get(), kNormal, &GameManager::ShowRewardedAd);
  WireClick(results.cancelBtn.Get(), kNormal, &GameManager::CancelUpgradePanel);
  WireClick(results.upgradeBtn.Get(), kNormal, &GameManager::GotoUpgrade);
  WireClick(results.rateUsBtn.Get(), kNormal, &GameManager::GotoRating);
  WireClick(results.rateUsCancel.Get(), kNormal, &GameManager::CancelRatingDialog);
  WireClick(results.carClaimBtn.Get(), kNormal, &GameManager::CarClaim);
  WireClick(results.carCancelBtn.Get(), kNormal, &GameManager::CancelCarDialog);

  // The keys press the same buttons; of an action's buttons the first one that a finger could
  // press now takes the key. The pause key backs out of what is open: the settings panel, the
  // pause menu, a results dialog, the results screen; in the race it pauses.
  BindKey(Controls::kPause, ui->menuUI.settingsMenu.backButton);
  BindKey(Controls::kPause, pauseMenu.resumeButton);
  BindKey(Controls::kPause, results.rateUsCancel);
  BindKey(Controls::kPause, results.carCancelBtn);
  BindKey(Controls::kPause, results.cancelBtn);
  BindKey(Controls::kPause, results.exit);
  BindKey(Controls::kPause, screen.pauseButton);
  BindKey(Controls::kConfirm, results.rateUsBtn);
  BindKey(Controls::kConfirm, results.carClaimBtn);
  BindKey(Controls::kConfirm, results.upgradeBtn);
  BindKey(Controls::kRetry, results.restart);
  BindKey(Controls::kRetry, results.retryButton);
}

// The key is bound to the button's scene object with this manager as owner. A missing button or a
// runtime without a key map leaves the action unbound, without an error.
void GameManager::BindKey(std::string_view action,
                          const platform::Handle<platform::Button>& button) {
  platform::Button* b = button.Get();
  auto* keys = runtime().module<platform::KeyMap>();
  if (b != nullptr && keys != nullptr) keys->BindElement(action, *this, b->object());
}

// The dashboard is looked up once, here, so currentDashboard must already hold this race's choice;
// a dashboard chosen later would have no listeners. These buttons play no click sound, unlike
// those wired through WireClick.
void GameManager::WireDashboard() {
  platform::Handle<GameManager> self(*this);
  if (UIHelp::Dashboard* dashboard = CurrentDashboard()) {
    if (platform::Button* next = dashboard->nextGearButton.Get()) {
      next->onClick.AddListener([self] {
        if (GameManager* gm = self.Get()) gm->SwitchGear("+");
      });
    }
    if (platform::Button* previous = dashboard->previousGearButton.Get()) {
      previous->onClick.AddListener([self] {
        if (GameManager* gm = self.Get()) gm->SwitchGear("-");
      });
    }
    if (platform::Button* nitro = dashboard->useNitroButton.Get()) {
      nitro->onClick.AddListener([self] {
        if (GameManager* gm = self.Get()) gm->EnableNitro();
      });
    }
    if (platform::SceneObject* gas = UIHelp::NodeOf(dashboard->gasButton)) {
      UIHelp::setButtonEvent(*gas, *this);
    }
    BindKey(Controls::kShiftUp, dashboard->nextGearButton);
    BindKey(Controls::kShiftDown, dashboard->previousGearButton);
    BindKey(Controls::kNitro, dashboard->useNitroButton);
    // Once the race is on, a held gas key moves from the rev button to the pedal.
    BindKey(Controls::kGas, dashboard->gasButton);
  }
  if (UIHelp::GameUI* screen = RacingScreen()) {
    if (platform::SceneObject* gas2 = UIHelp::NodeOf(screen->gasButton2)) {
      UIHelp::setButtonEvent2(*gas2, *this);
    }
    BindKey(Controls::kGas, screen->gasButton2);
  }
}

void GameManager::ShowDrivingButtons(bool gearButtons, bool gasButton) {
  UIHelp::Dashboard* dashboard = CurrentDashboard();
  if (dashboard == nullptr) return;
  UIHelp::SwitchNode(dashboard->previousGearButton, gearButtons);
  UIHelp::SwitchNode(dashboard->nextGearButton, gearButtons);
  UIHelp::SwitchNode(dashboard->gasButton, gasButton);
}

// ---- pedals, gears, nitro ----

void GameManager::PressGas(std::string_view type) { pressGas = IsPlus(type); }

// Records the state of the on-screen pedal and copies it to pressGas, the flag that PressGas also
// writes; the last writer wins.
void GameManager::PressGasUIButton(std::string_view type) {
  pressGasUI = IsPlus(type);
  pressGas = pressGasUI;
}

void GameManager::PressGasUIButton2(std::string_view type) {
  pressGasUI2 = IsPlus(type);
  pressGas2 = pressGasUI2;
}

void GameManager::SwitchGear(std::string_view type) {
  // Before the start and after the finish the gear buttons do nothing.
  if (!gameStarted || hasPlayerFinished) return;
  VehicleController* player = playerController.Get();
  if (player == nullptr) return;
  if (IsPlus(type)) {
    // Judged before the shift, on the needle of the gear being left.
    ShowGearText();
    player->NextTransmission();
  } else {
    player->PreviousTransmission();
  }
}

// Only a badly timed up-shift gets a notice. It reads the needle and gear as they are now, so it
// has to run before the car changes gear.
void GameManager::ShowGearText() {
  VehicleController* player = playerController.Get();
  UIHelp::Dashboard* dashboard = CurrentDashboard();
  UIHelp::GameUI* screen = RacingScreen();
  if (player == nullptr || dashboard == nullptr) return;
  const float t = player->currentTacho;
  if (GameHelp::IsBetween(t, dashboard->perfectShiftRange.x, dashboard->perfectShiftRange.y)) {
    return;
  }
  // Signed on purpose: with an empty gear list the limit below is -1 and the method returns, where
  // an unsigned size would wrap round to a huge number.
  const int32_t gears = static_cast<int32_t>(player->gears.size());
  // No notice where a better shift was hardly possible: in the last gear or close to top speed.
  // With 6 gears that means currentTransmission 5 or more; with a MaxSpeed of 200, any speed above
  // 195.
  if (player->currentTransmission >= gears - 1 ||
      player->currentSpeed > static_cast<float>(player->carInfo.MaxSpeed) - 5.0f) {
    return;
  }
  if (screen == nullptr || !screen->gamePopUp) return;
  const bool late = IsLateShift(t, *dashboard);
  std::string text = Localized(late ? "too_late" : "too_early");
  text += "!";
  ShowPopUp(text);
}

bool GameManager::IsLateShift(float needle, const UIHelp::Dashboard& dashboard) {
  // The distance counts on both sides of the limit. With a limit of -100, a needle at -70 is 30
  // away and reads as late, while one at -50 is 50 away and reads as early.
  return std::fabs(needle - dashboard.tachometerLimits.x) < kTooLateWindow;
}

void GameManager::EnableNitro() {
  if (!gameStarted) return;
  if (VehicleController* player = playerController.Get()) player->EnableNitro();
}

// ---- pause ----

void GameManager::Pause() {
  // After the finish the results own the screen, so neither pausing nor resuming may bring back
  // the racing screen.
  if (hasPlayerFinished) return;
  platform::Runtime& rt = runtime();
  if (!pause) {
    pause = true;
    SwitchMenu("pause");
    rt.time().SetTimeScale(0);
    race_platform::SetListenerPaused(rt, true);
  } else {
    ResumeRace();
  }
}

void GameManager::ResumeRace() {
  platform::Runtime& rt = runtime();
  ::game::UIManager* ui = UIManager.Get();
  if (ui != nullptr) {
    auto& screen = ui->inGameUI.gameUI;
    // Switches the whole racing screen on first; the calls below then take away what does not
    // belong to the current moment, so they must stay after it.
    screen.ActivateAll(ui->currentDashboard);
    UIHelp::Dashboard* dashboard = CurrentDashboard();
    // Before the start the countdown text and the rev button stay visible, since the countdown is
    // still to go on.
    if (gameStarted) {
      UIHelp::SwitchNode(screen.countdownText, false);
      if (dashboard != nullptr) UIHelp::SwitchNode(dashboard->gasButton, false);
    }
    UIHelp::SwitchNode(screen.gamePopUp, false);
    UIHelp::SwitchNode(screen.dashboard2, false);
    // Comes after the block above because the last switch wins: in these modes the gas button
    // hidden there for a started race is shown again.
    if (GasPedalMode()) {
      UIHelp::SwitchNode(screen.dashboard2, false);
      ShowDrivingButtons(false, true);
    }
    ui->inGameUI.pauseMenu.DisableAll();
  }
  isOptionsMenuOpened = false;
  // Done even without a UI holder, so that the race cannot stay frozen or silent for want of a
  // screen.
  pause = false;
  rt.time().SetTimeScale(1);
  race_platform::SetListenerPaused(rt, false);
}

void GameManager::SwitchMenu(std::string_view type) {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  // Everything is hidden first, so at most one menu is open afterwards. A type other than "pause"
  // or "options" leaves all of them hidden.
  ui->HideAllInGameUI();
  ui->HideAllMenuUI();
  if (type == "pause") {
    // The settings panel's back button comes here without passing through OptionsMenu. If the flag
    // stayed true, the next click on options would count as closing and show the pause menu again.
    isOptionsMenuOpened = false;
    ui->inGameUI.pauseMenu.ActivateAll();
  } else if (type == "options") {
    ui->menuUI.settingsMenu.ActivateAll();
  }
}

void GameManager::OptionsMenu() {
  const bool wasOpen = isOptionsMenuOpened;
  isOptionsMenuOpened = !isOptionsMenuOpened;
  SwitchMenu(wasOpen ? "pause" : "options");
}

// ---- results screen and the ways out ----

void GameManager::ShowLastMenu() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  // The racing screen makes way for the results: its buttons do nothing any more.
  ui->inGameUI.gameUI.DisableAll();
  ui->inGameUI.gameOver.ActivateAll();
}

void GameManager::Exit() {
  StopAllRoutines();
  // Exit can be reached from the pause menu, where the time scale is 0, so normal time is restored
  // before the delayed load is scheduled.
  runtime().time().SetTimeScale(1);
  Invoke("LoadSplashScene", kExitDelay, &GameManager::LoadSplashScene);
}

void GameManager::LoadSplashScene() { runtime().LoadScene(kSplashScene); }

void GameManager::Restart() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.freeCarGiftLoading, true);
  }
  // Loading the scene by its own name rebuilds the race from its scene data. The static winCounter
  // and loseCounter carry over.
  runtime().LoadScene(object().scene().name());
}

void GameManager::GotoUpgrade() {
  // Set before the load and kept outside this component, which goes away with its scene.
  MenuRequests::openUpgradeMenu = true;
  runtime().LoadScene(kMenuSceneIndex);
}

void GameManager::CancelUpgradePanel() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.needToUpgrade, false);
  }
}

void GameManager::CloseAdNotAvailable() {
  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameOver.adNotAvailable, false);
  }
}

// Unlike Exit, "exit" here loads at once, without the short delay. Any type other than "exit" and
// "retry" is ignored.
void GameManager::onComplete(const std::string& type) {
  if (type == "exit") {
    StopAllRoutines();
    runtime().time().SetTimeScale(1);
    runtime().LoadScene(kMenuSceneIndex);
  } else if (type == "retry") {
    runtime().LoadScene(object().scene().name());
  }
}

}  // namespace game
