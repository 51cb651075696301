/*
 * Runs the menu scene: reads the player's progress into gameAssets, puts a car on display,
 * switches pages and moves the camera. OnCreate reads the save before it fills the pages and loads
 * a car, since both depend on the saved values. OnStart then takes the camera's resting pose and
 * answers a waiting request for the upgrade page. After that, page changes only set a camera
 * target, and OnFrame does the moving. _currentCarInMenuIndex is the car on display and
 * selectedCar the one chosen for racing; -1 in either means none.
 */
#include "menu/MainMenuManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio_text/ChangeDynamicText.h"
#include "audio_text/LocalizationManager.h"
#include "audio_text/SoundManager.h"
#include "audio_text/StoredSettings.h"
#include "menu/MenuElements.h"
#include "platform/audio/AudioModule.h"
#include "platform/backend/Backend.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "progress/GameHelpParameters.h"
#include "services/Info.h"
#include "services/RewardAd.h"
#include "services/StorePage.h"
#include "ui/ButtonWiring.h"
#include "ui/UIHelp.h"
#include "vehicle/VehicleController.h"

namespace game {

using MenuElements::SetInteractable;
using MenuElements::SetOnlyListener;
using MenuElements::SetText;

namespace {

// How long the notice that the store page did not open stays up.
constexpr float kNoticeSeconds = 4.0f;

// The normalised linear blend of two rotations, along the shorter way round.
platform::Quat BlendRotation(platform::Quat from, platform::Quat to, float t) {
  // A quaternion and its negative stand for the same rotation. A negative dot product means the
  // two lie on opposite sides, so the target is negated to keep the blend from going the long way
  // round.
  const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  const float sign = dot < 0 ? -1.0f : 1.0f;
  const platform::Quat q{from.x + (sign * to.x - from.x) * t, from.y + (sign * to.y - from.y) * t,
                         from.z + (sign * to.z - from.z) * t, from.w + (sign * to.w - from.w) * t};
  // A straight blend comes out shorter than unit length: halfway between rotations 90 degrees
  // apart it is about 0.92. Normalising makes it a rotation again.
  return q.Normalized();
}

}  // namespace

MainMenuManager::MainMenuManager() = default;
MainMenuManager::MainMenuManager(const MainMenuManager&) = default;
MainMenuManager::~MainMenuManager() = default;

void MainMenuManager::Describe(platform::Fields f) {
  f("gameAssets", gameAssets)("currentUIManager", currentUIManager)("levelsNames", levelsNames)(
      "upgradesType", upgradesType)("carSpawnPoint", carSpawnPoint)("defaultCamera", defaultCamera)(
      "carsShopCamera", carsShopCamera)("carsUpgradesCamera", carsUpgradesCamera)(
      "currentCarInMenu", currentCarInMenu)("currentCameraPositions", currentCameraPositions)(
      "mainMenuCameraPositions", mainMenuCameraPositions)("randomOpponents", randomOpponents)(
      "openAnyMenu", openAnyMenu)("switchCamerasImmediately", switchCamerasImmediately)(
      "currentLevel", currentLevel)("findingOpponentsTimer", findingOpponentsTimer)(
      "startGameTimer", startGameTimer)("cameraTransitionSpeed", cameraTransitionSpeed)(
      "_currentCarInMenuIndex", _currentCarInMenuIndex)("_currentUpgradeSlot", _currentUpgradeSlot)(
      "info", info)("clickSound", clickSound)("currentInspectorTab", currentInspectorTab)(
      "lastInspectorTab", lastInspectorTab)("inspectorTabTop", inspectorTabTop)(
      "inspectorTabBottom", inspectorTabBottom)("defaultAvatars", defaultAvatars)(
      "allDefaultAvatars", allDefaultAvatars)("_isConnected", _isConnected)(
      "shouldChangeRegion", shouldChangeRegion)("_firstTake", _firstTake)(
      "dynamicText", dynamicText)("storePageUrl", storePageUrl);
}

// Prepares the scene in a fixed order: sound, interface, saved data, car, then the buttons that
// depend on the selection. Without gameAssets it stops after the sound switches, and no page is
// filled.
void MainMenuManager::OnCreate() {
  platform::Runtime& rt = runtime();
  if (auto* backend = rt.module<platform::Backend>()) backend->SetScreenSleep(false);
  if (auto* audio = rt.module<platform::AudioModule>()) {
    const platform::SettingsStore* store = StoredSettings::StoreOf(rt);
    // Without a settings store the volume falls back to the setting's default.
    audio->SetVolume(store != nullptr ? StoredSettings::Get(*store, StoredSettings::kMusicVolume)
                                      : StoredSettings::kMusicVolume.defaultValue);
    audio->SetPaused(false);
  }

  // A UIManager already in the scene is used first; the template is instantiated only when there
  // is none, so a second one is not made.
  currentUIManager = rt.FindComponent<UIManager>();
  if (!currentUIManager) {
    if (platform::SceneObject* holderTemplate = rt.LoadTemplate("UI Manager")) {
      currentUIManager = rt.Instantiate(*holderTemplate).GetComponent<UIManager>();
    }
  }
  gameAssets = GameAssets::Load(rt);
  ToggleSound();
  if (!gameAssets) return;

  bool upgradesUnreadable = false;
  // The save is read straight into the asset's valuesToSave, so later changes to those values are
  // what SaveGameData writes out.
  GameAssets::LoadDataFromFile(rt, gameAssets->valuesToSave, &upgradesUnreadable);
  if (gameAssets->valuesToSave.installedUpgrades.Count() == 0) {
    // A file whose upgrades could not be read keeps the rest of the player's progress: only
    // the stage keys are made anew. Otherwise this is a first start.
    if (upgradesUnreadable) {
      AddMissingStageKeys();
      SaveGameData();
    } else {
      ResetAllData();
    }
  }

  UIManager* ui = currentUIManager.Get();
  if (ui != nullptr) {
    // Everything is hidden before the main page is switched on, whatever state the scene or
    // template left the pages in.
    ui->HideAllInGameUI();
    ui->HideAllMenuUI();
    ui->menuUI.mainMenu.ActivateAll();
    UIHelp::AddListeners(*ui, *this);
    UIHelp::BindMenuKeys(*ui, *this);
  }

  GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;
  // Clearing the index keeps LoadCar from taking the first car for one already on display and
  // returning early.
  _currentCarInMenuIndex = -1;
  if (progress.selectedCar != -1) {
    LoadCar(progress.selectedCar);
  } else if (!currentCarInMenu) {
    // With nothing selected, the first car is put on display for browsing only; selectedCar stays
    // -1.
    LoadCar(0);
  }
  UpdateCarMenu();

  if (platform::SettingsStore* store = StoredSettings::StoreOf(rt)) {
    // The timers set on this component overwrite the stored ones each time the menu starts.
    StoredSettings::Set(*store, StoredSettings::kFindingOpponentsTimer, findingOpponentsTimer);
    StoredSettings::Set(*store, StoredSettings::kStartGameTimer, startGameTimer);
  }

  ShowMoney();
  if (ui != nullptr)
    SetText(ui->menuUI.mainMenu.currentScore, std::to_string(progress.currentScore));
  if (platform::Transform* cam = carsShopCamera.Get()) cam->object().SetActive(false);
  if (platform::Transform* cam = carsUpgradesCamera.Get()) cam->object().SetActive(false);

  const bool carSelected = progress.selectedCar != -1;
  SetStartButtonsInteractable(carSelected);
  if (ui != nullptr) {
    // Only the selected car can be raced. With none selected and car 0 on display, 0 is compared
    // with -1 and the button is off.
    SetInteractable(ui->menuUI.mainMenu.raceButton, _currentCarInMenuIndex == progress.selectedCar);
  }

  if (RewardAd* ads = RewardAd::Instance.Get()) ads->LoadRewardedAd();
  UpdateProfileMenu();
  ShowGiftsPanel();
  PrepareDemoVideos();
}

void MainMenuManager::OnStart() {
  ChooseUpgrade("engine", false);
  // Where defaultCamera stands now becomes both the pose the main page returns to and the current
  // target, so the camera starts at rest.
  GameHelp::CameraPosition pose;
  if (platform::Transform* cam = defaultCamera.Get()) {
    pose.position = cam->position();
    pose.rotation = cam->rotation();
  }
  mainMenuCameraPositions = pose;
  currentCameraPositions = pose;
  if (platform::Transform* cam = defaultCamera.Get())
    cam->SetPositionAndRotation(pose.position, pose.rotation);
  if (openUpgradeMenu) {
    // The request is cleared before the page opens, so it is answered once.
    openUpgradeMenu = false;
    OpenMenu("upgrade");
  }
  // A save that failed before (in a race, or in an earlier visit) is tried again here: the
  // player may have made room since.
  auto* services = runtime().module<platform::Services>();
  if (services != nullptr && services->saveStatus().failing()) {
    SaveGameData();
    services->settings().RetrySave();
  }
}

void MainMenuManager::OnFrame() {
  MoveCamera(runtime().time().deltaTime());
  ShowSaveProblem();
}

void MainMenuManager::MoveCamera(float deltaTime) {
  platform::Transform* cam = defaultCamera.Get();
  if (cam == nullptr) return;
  const GameHelp::CameraPosition& target = currentCameraPositions;
  if (switchCamerasImmediately) {
    cam->SetPositionAndRotation(target.position, target.rotation);
    return;
  }
  // The step is a share of the remaining distance, so the camera slows as it arrives: a speed of 2
  // and a 0.02 s frame cover 4 % of it. The clamp makes a very long frame land on the target
  // instead of passing it.
  const float t = platform::mathf::Clamp01(cameraTransitionSpeed * deltaTime);
  const platform::Vec3 current = cam->position();
  cam->SetPositionAndRotation(current + (target.position - current) * t,
                              BlendRotation(cam->rotation(), target.rotation, t));
}

// Hides the menu pages, then opens the one named. A name that matches no branch leaves them
// hidden.
void MainMenuManager::OpenMenu(std::string_view type) {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr || !gameAssets) return;
  ui->HideAllMenuUI();
  MenuUI& pages = ui->menuUI;
  const GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;

  if (type == "menu") {
    pages.mainMenu.ActivateAll();
    // Only the target changes here; MoveCamera brings the camera back over the next frames, or at
    // once when switchCamerasImmediately is set.
    currentCameraPositions = mainMenuCameraPositions;
    UpdateProfileMenu();
    if (progress.selectedCar != -1) {
      // Browsing may have left another car on display, so the selected one is loaded again. If it
      // is already there, LoadCar would return without doing anything, so its figures are
      // rewritten directly.
      if (_currentCarInMenuIndex == progress.selectedCar) {
        if (const VehicleController* car = DisplayedCar()) updateCarParameters(*car);
      } else {
        LoadCar(progress.selectedCar);
      }
    }
    SetStartButtonsInteractable(progress.selectedCar != -1);
    UpdateCarMenu();
  } else if (type == "cars") {
    openAnyMenu = true;
    if (!currentCarInMenu) {
      // The index may still name a car that is no longer there; left at 0, it would make
      // LoadCar(0) return early.
      _currentCarInMenuIndex = -1;
      LoadCar(0);
    }
    UpdateCarMenu();
  } else if (type == "upgrade") {
    pages.upgradeMenu.ActivateAll();
    openAnyMenu = true;
    // With nothing selected this passes -1, which LoadCar turns away, and the display stays as it
    // is.
    LoadCar(progress.selectedCar);
    UpdateUpgradeMenu();
  } else if (type == "settings") {
    pages.settingsMenu.ActivateAll();
    openAnyMenu = true;
  } else if (type == "race modes") {
    pages.selectModes.ActivateAll();
    openAnyMenu = true;
    if (platform::SceneObject* banner = pages.selectModes._bottomBanner.Get())
      banner->SetActive(true);
    LockInSelectMode();
  } else if (type == "open map") {
    pages.openMap.ActivateAll();
    openAnyMenu = true;
    LockInMapMode();
  } else if (type == "show demo") {
    pages.showDemo.ActivateAll();
    openAnyMenu = true;
    PrepareDemoVideos();
    const UIHelp::ShowDemo& demo = pages.showDemo;
    // The tap image is scheduled 0.2 seconds ahead, and only when all three video players are
    // present.
    if (demo.manualVideoPlayer && demo.roboticVideoPlayer && demo.autoVideoPlayer)
      Invoke("PlayDemoTapImage", 0.2f, &MainMenuManager::PlayDemoTapImage);
  }
}

void MainMenuManager::ToggleSound() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  if (SoundManager* sound = ui->menuUI.settingsMenu.soundManager.Get()) {
    sound->ToggleSound();
    sound->ToggleSFXSound();
  }
}

void MainMenuManager::CloseApp() { runtime().RequestQuit(); }

void MainMenuManager::RateUs() {
  // The address comes from content: only a web address goes to the browser, and never
  // through a shell. When nothing opens, the log says why and the player is told.
  if (StorePage::Open(runtime(), storePageUrl)) return;
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  if (platform::Text* notice = ui->menuUI.mainMenu.storePageNotice.Get()) {
    notice->text = LocalizationManager::Localized("store_not_opened");
    UIHelp::Activate(ui->menuUI.mainMenu.storePageNotice);
    // A timer from an earlier press is dropped first, so each notice gets its full time: presses
    // at 0 and 3 seconds hide it at 7, not at 4.
    CancelInvoke("HideStorePageNotice");
    Invoke("HideStorePageNotice", kNoticeSeconds, &MainMenuManager::HideStorePageNotice);
  }
}

void MainMenuManager::HideStorePageNotice() {
  if (UIManager* ui = currentUIManager.Get())
    UIHelp::SwitchNode(ui->menuUI.mainMenu.storePageNotice, false);
}

void MainMenuManager::CloseInfoCanvas() {
  Info* overlay = info.Get();
  if (overlay == nullptr) return;
  // The overlay's routines are stopped before its canvas is hidden, so that none still running can
  // switch it on again.
  overlay->StopAllRoutines();
  if (platform::SceneObject* canvas = overlay->mainCanvas.Get()) canvas->SetActive(false);
}

namespace {
// The accessors below return references, so without gameAssets or upgradeParameters they need
// empty objects that outlive the call. Callers can then test for an empty list instead of a null
// pointer.
const std::vector<GameHelp::Car> kNoCars;
const std::vector<GameHelp::LevelFramework> kNoLevels;
const GameHelp::AllUpgradeParameters kNoStages;
}  // namespace

const std::vector<GameHelp::Car>& MainMenuManager::cars() const {
  return gameAssets ? gameAssets->carsList : kNoCars;
}
const std::vector<GameHelp::LevelFramework>& MainMenuManager::levels() const {
  return gameAssets ? gameAssets->levels : kNoLevels;
}
const GameHelp::AllUpgradeParameters& MainMenuManager::UpgradeStages() const {
  return upgradeParameters != nullptr ? *upgradeParameters : kNoStages;
}

// Before a race: the opponent rule and the displayed car's numbers go to the data asset,
// which the race reads; the car and award tables are the asset's own already.
void MainMenuManager::ManageCars() {
  if (!gameAssets) return;
  gameAssets->randomOpponents = randomOpponents;
  // With no car on display only its numbers are skipped; the opponent rule is still set and the
  // save still made.
  if (const VehicleController* car = DisplayedCar()) GameHelp::SaveCarParameters(*gameAssets, *car);
  SaveGameData();
}

// Gives null both when no car is on display and when the object has no VehicleController, so
// callers test the result before using it.
VehicleController* MainMenuManager::DisplayedCar() const {
  platform::SceneObject* car = currentCarInMenu.Get();
  return car != nullptr ? car->GetComponent<VehicleController>() : nullptr;
}

bool MainMenuManager::DisplayedCarOwned() const {
  const VehicleController* car = DisplayedCar();
  if (car == nullptr || !gameAssets) return false;
  const auto& owned = gameAssets->valuesToSave.purchasedCars;
  // Compares ids, not list positions, as UpdateCarMenu does.
  return std::find(owned.begin(), owned.end(), car->carId) != owned.end();
}

void MainMenuManager::SaveGameData() {
  if (gameAssets) GameAssets::SaveDataToFile(runtime(), gameAssets->valuesToSave);
}

// Three pages show the balance, and none follows it by itself, so code that changes currentMoney
// has to call this afterwards, as BuyCar does.
void MainMenuManager::ShowMoney() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr || !gameAssets) return;
  const std::string money = std::to_string(gameAssets->valuesToSave.currentMoney);
  SetText(ui->menuUI.mainMenu.currentMoney, money);
  SetText(ui->menuUI.openMap.currentMoney, money);
  SetText(ui->menuUI.upgradeMenu.currentMoney, money);
}

// The three start buttons and the upgrade button share one condition: the callers here pass
// whether a car is selected.
void MainMenuManager::SetStartButtonsInteractable(bool interactable) {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  const UIHelp::SelectModes& modes = ui->menuUI.selectModes;
  SetInteractable(modes.manualstartGameButton, interactable);
  SetInteractable(modes.roboticstartGameButton, interactable);
  SetInteractable(modes.automaticstartGameButton, interactable);
  SetInteractable(ui->menuUI.mainMenu.upgradeButton, interactable);
}

}  // namespace game
