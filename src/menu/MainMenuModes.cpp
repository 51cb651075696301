// Gearbox modes, the map and the demo videos: the level locks, the one-time gift notices,
// starting a race and the looping demonstration of each mode.
#include "audio_text/StoredSettings.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuElements.h"
#include "platform/core/Runtime.h"
#include "ui/UIHelp.h"
#include "vehicle/GameModes.h"

namespace game {

using MenuElements::SetInteractable;

namespace {

void SwitchOn(const platform::Handle<platform::SceneObject>& node, bool on) {
  UIHelp::SwitchNode(node, on);
}

}  // namespace

// Sets the locks of the mode page from the stored level, then marks the current mode again. The
// level is 0-based and each threshold itself counts as open: at level 7 the robotic mode is open
// (7 >= 5) and the automatic one stays locked (7 < 10). Manual has no lock. Without the UI or the
// game data the page stays as it was.
void MainMenuManager::LockInSelectMode() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr || !gameAssets) return;
  UIHelp::SelectModes& modes = ui->menuUI.selectModes;
  const int32_t level = gameAssets->valuesToSave.currentLevel;
  const bool robotic = level >= kRoboticFromLevel;
  const bool automatic = level >= kAutomaticFromLevel;
  SwitchOn(modes.roboticLockImg, !robotic);
  SetInteractable(modes.roboticstartGameButton, robotic);
  SwitchOn(modes.automaticLockImg, !automatic);
  SetInteractable(modes.automaticstartGameButton, automatic);
  // selectedMode lives outside this object, so a choice made earlier is shown again here. A value
  // that is none of the three modes leaves the markers untouched.
  switch (GameModes::selectedMode) {
    case GameModes::MANUAL:
      PlayManualLevel();
      break;
    case GameModes::ROBOTIC:
      PlayRoboticLevel();
      break;
    case GameModes::AUTOMATIC:
      PlayAutomaticLevel();
      break;
    default:
      break;
  }
}

// Applies the same level thresholds as the mode page. The lock images follow the level alone,
// while the buttons also depend on a car being selected.
void MainMenuManager::LockInMapMode() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr || !gameAssets) return;
  UIHelp::Map& map = ui->menuUI.openMap;
  const int32_t level = gameAssets->valuesToSave.currentLevel;
  const bool robotic = level >= kRoboticFromLevel;
  const bool automatic = level >= kAutomaticFromLevel;
  SwitchOn(map.roboticLockImg, !robotic);
  SwitchOn(map.automaticLockImg, !automatic);
  // A race needs the player's car: without a selected car no start button of the map works.
  const bool carSelected = gameAssets->valuesToSave.selectedCar != -1;
  SetInteractable(map.manualstartGameButton, carSelected);
  // Both conditions must hold: at level 7 with a selected car robotic can start and automatic
  // cannot, and with selectedCar at -1 neither can, whatever the level.
  SetInteractable(map.roboticstartGameButton, robotic && carSelected);
  SetInteractable(map.automaticstartGameButton, automatic && carSelected);
  // Upgrades are for the player's own car: the shop opens on the selected one.
  SetInteractable(map.upgradeButton, carSelected);
}

void MainMenuManager::PlayManualLevel() { PlayModeMarker(GameModes::MANUAL); }
void MainMenuManager::PlayRoboticLevel() { PlayModeMarker(GameModes::ROBOTIC); }
void MainMenuManager::PlayAutomaticLevel() { PlayModeMarker(GameModes::AUTOMATIC); }

// Shared by the three Play...Level methods. Comparing every marker with the same mode keeps at
// most one of them on, so no earlier marker has to be remembered and cleared.
void MainMenuManager::PlayModeMarker(int mode) {
  // Stored before the UI check, so the choice counts for onNext even when there is no page to
  // mark.
  GameModes::selectedMode = mode;
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  UIHelp::SelectModes& modes = ui->menuUI.selectModes;
  SwitchOn(modes.manualSelectBtn, mode == GameModes::MANUAL);
  SwitchOn(modes.roboticSelectBtn, mode == GameModes::ROBOTIC);
  SwitchOn(modes.automaticSelectBtn, mode == GameModes::AUTOMATIC);
}

// Turns the mode stored by PlayModeMarker into its race; a value outside the three modes starts
// nothing.
void MainMenuManager::onNext() {
  switch (GameModes::selectedMode) {
    case GameModes::MANUAL:
      StartRace("LoadFirstScene", &MainMenuManager::LoadFirstScene);
      break;
    case GameModes::ROBOTIC:
      StartRace("LoadSecondScene", &MainMenuManager::LoadSecondScene);
      break;
    case GameModes::AUTOMATIC:
      StartRace("LoadThirdScene", &MainMenuManager::LoadThirdScene);
      break;
    default:
      break;
  }
}

// The map has a start button for each mode, so these three methods name their race directly and do
// not go through selectedMode.
void MainMenuManager::mapManualLevel() {
  StartRace("LoadFirstScene", &MainMenuManager::LoadFirstScene);
}
void MainMenuManager::mapRoboticlLevel() {
  StartRace("LoadSecondScene", &MainMenuManager::LoadSecondScene);
}
void MainMenuManager::mapAutomaticLevel() {
  StartRace("LoadThirdScene", &MainMenuManager::LoadThirdScene);
}

// The common way into a race for the mode page and the map. The operation name and the method
// pointer describe the same step, so callers must keep the two in agreement.
void MainMenuManager::StartRace(std::string_view loadOperation, void (MainMenuManager::*load)()) {
  startRaceEvent.Invoke();
  // The race drives the selected car with the numbers stored now: from the map another car
  // may be on display, so the selected one takes its place first.
  if (gameAssets) {
    const int32_t selected = gameAssets->valuesToSave.selectedCar;
    // With car 2 selected and car 4 on display, car 2 is loaded. Nothing is loaded when no car is
    // selected (-1) or when the selected one is already on display.
    if (selected != -1 && selected != _currentCarInMenuIndex) LoadCar(selected);
  }
  // Has to stay after the swap above, so that it runs with the selected car in place and not with
  // one that was only being looked at.
  ManageCars();
  // The scene changes 0.2 seconds later, not within this call, so the menu keeps running for that
  // moment.
  Invoke(loadOperation, 0.2f, load);
}

// Scenes are loaded by name: the first belongs to the manual mode, the second to the robotic and
// the third to the automatic one.
void MainMenuManager::LoadFirstScene() { runtime().LoadScene("Level 1"); }
void MainMenuManager::LoadSecondScene() { runtime().LoadScene("Level 2"); }
void MainMenuManager::LoadThirdScene() { runtime().LoadScene("Level 3"); }

// Announces each newly opened mode once, with a stored flag per mode. One call shows at most one
// panel: a player at level 10 with neither flag set gets the robotic notice now and the automatic
// one on a later call. The steps then follow by timer: the lock goes after 1 second, the tick
// appears at 2 and the panel closes at 4.2.
void MainMenuManager::ShowGiftsPanel() {
  platform::SettingsStore* store = StoredSettings::StoreOf(runtime());
  UIManager* ui = currentUIManager.Get();
  if (store == nullptr || !gameAssets) return;
  const int32_t level = gameAssets->valuesToSave.currentLevel;
  if (level >= kRoboticFromLevel &&
      StoredSettings::Get(*store, StoredSettings::kRoboticMode) == 0) {
    // The flag is written as the notice starts, so another call during the animation does not
    // start it again.
    StoredSettings::Set(*store, StoredSettings::kRoboticMode, 1);
    if (ui != nullptr) SwitchOn(ui->menuUI.mainMenu.roboticGiftPanel, true);
    Invoke("HideRoboticLockImg", 1.0f, &MainMenuManager::HideRoboticLockImg);
  } else if (level >= kAutomaticFromLevel &&
             StoredSettings::Get(*store, StoredSettings::kAutomaticMode) == 0) {
    StoredSettings::Set(*store, StoredSettings::kAutomaticMode, 1);
    if (ui != nullptr) SwitchOn(ui->menuUI.mainMenu.automaticGiftPanel, true);
    Invoke("HideAutomaticLockImg", 1.0f, &MainMenuManager::HideAutomaticLockImg);
  }
}

// Each step of the chain looks the UI up again because it runs later from a timer, and it
// schedules the next step even when the UI is gone.
void MainMenuManager::HideRoboticLockImg() {
  if (UIManager* ui = currentUIManager.Get()) SwitchOn(ui->menuUI.mainMenu.roboticLockImg, false);
  Invoke("ShowRoboticTickImg", 1.0f, &MainMenuManager::ShowRoboticTickImg);
}

void MainMenuManager::ShowRoboticTickImg() {
  if (UIManager* ui = currentUIManager.Get()) SwitchOn(ui->menuUI.mainMenu.roboticTickImg, true);
  Invoke("HidePanel", 2.2f, &MainMenuManager::HidePanel);
}

void MainMenuManager::HideAutomaticLockImg() {
  if (UIManager* ui = currentUIManager.Get()) SwitchOn(ui->menuUI.mainMenu.automaticLockImg, false);
  Invoke("ShowAutomaticTickImg", 1.0f, &MainMenuManager::ShowAutomaticTickImg);
}

void MainMenuManager::ShowAutomaticTickImg() {
  if (UIManager* ui = currentUIManager.Get()) SwitchOn(ui->menuUI.mainMenu.automaticTickImg, true);
  Invoke("HidePanel", 2.2f, &MainMenuManager::HidePanel);
}

// Both notice chains end here, so both panels are switched off without asking which one was open.
void MainMenuManager::HidePanel() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  SwitchOn(ui->menuUI.mainMenu.roboticGiftPanel, false);
  SwitchOn(ui->menuUI.mainMenu.automaticGiftPanel, false);
}

// Puts the demo page into its starting state: no mode marked and each available player paused on
// its first frame, so nothing runs until a demo is chosen.
void MainMenuManager::PrepareDemoVideos() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  UIHelp::ShowDemo& demo = ui->menuUI.showDemo;
  SwitchOn(demo.selectedManualModeDemo, false);
  SwitchOn(demo.selectedRoboticModeDemo, false);
  SwitchOn(demo.selectedAutoModeDemo, false);
  for (const auto* player :
       {&demo.manualVideoPlayer, &demo.roboticVideoPlayer, &demo.autoVideoPlayer}) {
    if (platform::VideoPlayer* vp = player->Get()) {
      vp->Prepare();
      vp->Pause();
      vp->SetFrame(0);
    }
  }
}

void MainMenuManager::PlayManualDemo() { PlayDemo(GameModes::MANUAL); }
void MainMenuManager::PlayRoboticDemo() { PlayDemo(GameModes::ROBOTIC); }
void MainMenuManager::PlayAutoDemo() { PlayDemo(GameModes::AUTOMATIC); }

// Runs one demo at a time: the chosen player loops, and the other two are paused and rewound so
// that they start from the beginning when chosen later.
void MainMenuManager::PlayDemo(int mode) {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  UIHelp::ShowDemo& demo = ui->menuUI.showDemo;
  const platform::Handle<platform::SceneObject>* markers[] = {
      &demo.selectedManualModeDemo, &demo.selectedRoboticModeDemo, &demo.selectedAutoModeDemo};
  const platform::Handle<platform::VideoPlayer>* players[] = {
      &demo.manualVideoPlayer, &demo.roboticVideoPlayer, &demo.autoVideoPlayer};
  // The mode becomes an index into the two arrays above. This relies on the modes being
  // consecutive numbers in the order manual, robotic, automatic, which the arrays must follow too.
  const size_t chosen = static_cast<size_t>(mode - GameModes::MANUAL);
  // A mode without its marker node is ignored before anything changes, so a demo that is already
  // playing goes on.
  if (!*markers[chosen]) return;
  for (size_t i = 0; i < 3; ++i) SwitchOn(*markers[i], i == chosen);
  SwitchOn(demo.tapImage, false);
  for (size_t i = 0; i < 3; ++i) {
    platform::VideoPlayer* vp = players[i]->Get();
    // A missing player is skipped on its own; the markers and the other players are still updated.
    if (vp == nullptr) continue;
    if (i == chosen) {
      vp->isLooping = true;
      vp->Play();
      vp->loopPointReached.AddListener(
          [this](platform::VideoPlayer& reporting) { EndReached(reporting); });
    } else {
      vp->Pause();
      vp->SetFrame(0);
    }
  }
}

// Rewinds the player that reports its end, so one handler serves all three demos.
void MainMenuManager::EndReached(platform::VideoPlayer& vp) { vp.SetFrame(0); }

// Shows the tap hint for 2.5 seconds. PlayDemo also hides it at once when a demo is chosen, and
// the later timer then finds it already off.
void MainMenuManager::PlayDemoTapImage() {
  if (UIManager* ui = currentUIManager.Get()) SwitchOn(ui->menuUI.showDemo.tapImage, true);
  Invoke("StopDemoTapImage", 2.5f, &MainMenuManager::StopDemoTapImage);
}

void MainMenuManager::StopDemoTapImage() {
  if (UIManager* ui = currentUIManager.Get()) SwitchOn(ui->menuUI.showDemo.tapImage, false);
}

// Both ways end in WaitCloseDemo, which opens the main page; isWait only puts 0.3 seconds before
// it.
void MainMenuManager::CloseDemo(bool isWait) {
  if (isWait) {
    Invoke("WaitCloseDemo", 0.3f, &MainMenuManager::WaitCloseDemo);
  } else {
    WaitCloseDemo();
  }
}

void MainMenuManager::WaitCloseDemo() { OpenMenu("menu"); }

}  // namespace game
