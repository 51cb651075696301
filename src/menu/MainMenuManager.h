#pragma once
// The controller of the menu scene: loads the progress, puts the player's car on display,
// wires the menu buttons and moves the player between the pages: the garage on the main
// page, the upgrade shop, the modes and the map that start a race, the demo videos, the
// profile and the settings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Texture.h"
#include "platform/ui/VideoPlayer.h"
#include "progress/GameAssets.h"
#include "progress/GameHelpRecords.h"
#include "race/MenuRequests.h"
#include "services/InfoMenu.h"
#include "services/RewardVideoCallBack.h"
#include "ui/MenuActions.h"
#include "ui/UIManager.h"
#include "vehicle/CarShowroom.h"
#include "vehicle/GameHelp.h"

namespace game {

class ChangeDynamicText;
class Info;
class VehicleController;

class MainMenuManager : public platform::ComponentOf<MainMenuManager>,
                        public MenuActions,
                        public InfoMenu,
                        public CarShowroom,
                        public RewardVideoCallBack {
 public:
  static constexpr std::string_view kTypeName = "MainMenuManager";
  // The player levels (0-based) from which the harder gearbox modes are open.
  static constexpr int32_t kRoboticFromLevel = 5;
  static constexpr int32_t kAutomaticFromLevel = 10;

  // Set by a race before it returns to the menu: the menu then opens the upgrade shop once.
  // The race owns the flag (it returns to a menu it does not know).
  static inline thread_local bool& openUpgradeMenu = MenuRequests::openUpgradeMenu;

  platform::Handle<GameAssets> gameAssets;
  platform::Handle<UIManager> currentUIManager;
  std::vector<std::string> levelsNames;
  // The upgrade stages of every car; the content owns them and the menu reads them there.
  const GameHelp::AllUpgradeParameters* upgradeParameters = nullptr;
  GameHelp::UpgradesType upgradesType = GameHelp::UpgradesType::AddPercent;
  platform::Handle<platform::Transform> carSpawnPoint;
  platform::Handle<platform::Transform> defaultCamera;
  platform::Handle<platform::Transform> carsShopCamera;
  platform::Handle<platform::Transform> carsUpgradesCamera;
  // The car instance on display; unset while no car is shown.
  platform::Handle<platform::SceneObject> currentCarInMenu;
  // The pose the menu camera moves towards, and the pose it had when the menu started.
  GameHelp::CameraPosition currentCameraPositions;
  GameHelp::CameraPosition mainMenuCameraPositions;
  bool randomOpponents = true;
  // Any page other than the main page was opened in this menu scene (the hint overlay reads it).
  bool openAnyMenu = false;
  bool switchCamerasImmediately = false;
  int32_t currentLevel = 0;
  // Seconds of the race's opponent search and countdown, handed over by the stored settings.
  int32_t findingOpponentsTimer = 5;
  int32_t startGameTimer = 5;
  float cameraTransitionSpeed = 5.0f;  // easing rate of the menu camera, per second
  int32_t _currentCarInMenuIndex = -1;
  // 0 engine, 1 turbo, 2 transmission, 3 nitro, 4 weight.
  int32_t _currentUpgradeSlot = 0;
  platform::Handle<Info> info;
  platform::Handle<platform::AudioSource> clickSound;
  GameHelp::DragRaceEvent carPurchaseEvent;
  GameHelp::DragRaceEvent carSelectEvent;
  GameHelp::DragRaceEvent upgradeEvent;
  GameHelp::DragRaceEvent startRaceEvent;
  GameHelp::DragRaceEvent eraseAllDataEvent;
  // Kept with the layout; no operation reads them.
  int32_t currentInspectorTab = 0;
  int32_t lastInspectorTab = 0;
  int32_t inspectorTabTop = 0;
  int32_t inspectorTabBottom = 0;
  std::vector<platform::Handle<platform::Texture>> defaultAvatars;
  std::vector<platform::Handle<platform::Button>> allDefaultAvatars;
  bool _isConnected = false;
  bool shouldChangeRegion = false;
  bool _firstTake = true;
  platform::Handle<ChangeDynamicText> dynamicText;
  // The store page the rate button opens; content gives it.
  std::string storePageUrl;

  MainMenuManager();
  MainMenuManager(const MainMenuManager&);
  ~MainMenuManager() override;

  // The editor tables the races read have one owner, the data asset: the menu reads them
  // there (empty without one) instead of keeping copies to hand over before each race.
  // The garage's cars in display order; a car's number is its index here.
  const std::vector<GameHelp::Car>& cars() const;
  const std::vector<GameHelp::LevelFramework>& levels() const;
  // The stages of upgradeParameters, none while it is unset.
  const GameHelp::AllUpgradeParameters& UpgradeStages() const;

  void Describe(platform::Fields f) override;
  void OnCreate() override;
  platform::AudioSource* ClickSound() const override { return clickSound.Get(); }
  bool OpenAnyMenu() const override { return openAnyMenu; }
  bool NoCarSelected() const override {
    return gameAssets && gameAssets->valuesToSave.selectedCar == -1;
  }
  void OnStart() override;
  void OnFrame() override;

  // ---- pages ----
  // Hides every page, then shows the named one: "menu", "cars", "upgrade", "settings",
  // "race modes", "open map", "show demo"; any other name leaves every page hidden.
  void OpenMenu(std::string_view type) override;
  void ToggleSound();
  void CloseApp() override;
  void RateUs() override;
  void HideStorePageNotice();
  void CloseInfoCanvas();

  // ---- garage ----
  void LoadCar(int32_t index);
  void ChangeCar(std::string_view type) override;

  // ---- upgrade shop ----
  void ChooseUpgrade(std::string_view type, bool showMenu) override;
  void BuyUpgrade() override;

  // ---- modes, map and demos ----
  void LockInSelectMode();
  void LockInMapMode();
  void PlayManualLevel() override;
  void PlayRoboticLevel() override;
  void PlayAutomaticLevel() override;
  void onNext() override;
  void mapManualLevel() override;
  void mapRoboticlLevel() override;
  void mapAutomaticLevel() override;
  void LoadFirstScene();
  void LoadSecondScene();
  void LoadThirdScene();
  void ShowGiftsPanel();
  void HideRoboticLockImg();
  void ShowRoboticTickImg();
  void HideAutomaticLockImg();
  void ShowAutomaticTickImg();
  void HidePanel();
  void PrepareDemoVideos() override;
  void PlayManualDemo() override;
  void PlayRoboticDemo() override;
  void PlayAutoDemo() override;
  void PlayDemoTapImage();
  void StopDemoTapImage();
  void CloseDemo(bool isWait) override;
  void WaitCloseDemo();

  // ---- profile, reset and rewarded coins ----
  void ResetAllData();
  // The "no stage installed" key (-1) of every upgrade kind of every car that lacks it.
  void AddMissingStageKeys();
  void ShowRewardedAd() override;
  void onRewardSuccess(const std::string& action) override;
  void onRewardClosed() override;
  void CloseMenuAdNotAvailable();
  void CloseUpgradeAdNotAvailable();
  void CloseMapAdNotAvailable();

 private:
  void ManageCars();
  void updateCarParameters(const VehicleController& carController);
  void UpdateCarMenu();
  void BuyCar();
  void SelectCar();
  void UpdateUpgradeMenu();
  void SetStage(const std::string& name, const std::string& key,
                const std::vector<GameHelp::UpgradeParameter>* parameters);
  void AddValues(const std::string& key, const std::vector<GameHelp::UpgradeParameter>& parameters);
  void ShowUpgradeTapImage();
  void StopUpgradeTapImage();
  void UpdateProfileMenu();
  // The level-up notice of the main page, and its hide a few seconds later.
  void ShowLevelUpNotice();
  void HideLevelUpNotice();
  void EndReached(platform::VideoPlayer& vp);

  // Shared steps.
  VehicleController* DisplayedCar() const;
  // Whether the car on display is one of the player's.
  bool DisplayedCarOwned() const;
  void SaveGameData();
  void ShowMoney();
  void SetStartButtonsInteractable(bool interactable);
  void StartRace(std::string_view loadOperation, void (MainMenuManager::*load)());
  void PlayModeMarker(int mode);
  void PlayDemo(int mode);
  void MoveCamera(float deltaTime);
  // A car whose stage keys are missing gets them at -1 (and the game data is saved).
  void EnsureStageKeys(const std::string& carId);
  // The notice that the progress cannot be saved, shown while any save fails.
  void ShowSaveProblem();
  uint64_t shownSaveChanges_ = 0;
  int shownSaveLocale_ = -1;
};

}  // namespace game
