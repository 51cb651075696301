#pragma once
// The race controller of a race scene: from the scene load through the opponent search, the
// countdown with its lights, the launch, the race with its camera framing and finish, to the
// results with score, money, level and save, and the ways out (exit, retry, upgrade shop).
//
// The cars read the race flags, the launch results and the racing screen through it, count
// perfect shifts into it and fire five of its events (see vehicle/RaceControl.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "progress/RaceAssets.h"
#include "race/RoadPieces.h"
#include "race/RoadType.h"
#include "services/InterstitialCallBack.h"
#include "services/RewardVideoCallBack.h"
#include "vehicle/GameHelp.h"
#include "vehicle/RaceControl.h"

// Held through handles only: users include what they reach through them.
namespace platform {
class Animator;
class AudioSource;
class Button;
class Camera;
class TargetGroup;
class VirtualCamera;
}  // namespace platform

namespace game {

class EventsManager;
class GameAssets;
class InputSettings;
class SpawnPoint;
class UIManager;
class VehicleController;

// The race state the cars read (gameStarted, pause, the launch results, ...) and the events
// they fire are declared by RaceControl, so that the cars need not know the race.
class GameManager : public platform::ComponentOf<GameManager, RaceControl>,
                    public RaceAssets,
                    public RewardVideoCallBack,
                    public InterstitialCallBack {
 public:
  static constexpr std::string_view kTypeName = "GameManager";
  static constexpr std::string_view KEY_CHECK_RATING_PANEL = "rating_panel";
  // The gift car of the results screen.
  static constexpr std::string_view kGiftCarId = "prometeo";
  static constexpr std::string_view KEY_FREE_CAR = "FreeCar";
  // What the rating prompt pays.
  static constexpr int32_t kRatingReward = 1000;
  // A car within this distance of its finish point has finished.
  static constexpr float kFinishReach = 1.0f;

  GameManager();
  GameManager(const GameManager&);
  ~GameManager() override;

  // ---- scene data ----
  platform::Handle<SpawnPoint> playerSpawnPoint;    // its forward axis is the road's direction
  platform::Handle<SpawnPoint> opponentSpawnPoint;  // its forward axis is the driving direction
  platform::Handle<platform::Camera> mainCamera;
  platform::Handle<platform::VirtualCamera> virtualCamera1;  // live while the cars are close
  platform::Handle<platform::VirtualCamera> virtualCamera2;  // live while they are apart
  platform::Handle<platform::Animator> virtualCamera3;       // the start-line camera rig
  RoadType roadType = RoadType::AutoGeneration;
  std::vector<platform::Handle<platform::SceneObject>> roadTemplates;
  platform::Handle<platform::SceneObject> lastRoadPart;  // the piece furthest ahead
  // SetManually: the marker in the scene; AutoGeneration: the template of the marker.
  platform::Handle<platform::SceneObject> finishFlag;
  platform::Handle<platform::SceneObject> redLight;
  platform::Handle<platform::SceneObject> yellowLight;
  platform::Handle<platform::SceneObject> greenLight;
  platform::Handle<platform::SceneObject> victoryParticles;
  platform::Handle<platform::AudioSource> confettiSound;
  std::string opponentName;
  float finishFlagDistance = 400;
  float roadLength = 27;
  float countdownValue = 5;  // replaced on creation by the stored countdown length
  bool opponentPressGas = false;
  float _targetEase = 0.15f;  // weight change per second in the camera target group
  // The cars' radii in the camera target group (how much room the cameras leave round them).
  float playerTargetRadius = 2.0f;
  float opponentTargetRadius = 2.63f;
  // The game's page in the store, opened by the rating prompt (a setting of the build).
  std::string storePageUrl;

  // ---- found or made at run time ----
  platform::Handle<EventsManager> eventsManager;
  platform::Handle<::game::UIManager> UIManager;
  platform::Handle<GameAssets> gameAssets;
  platform::Handle<InputSettings> inputSettings;
  platform::Handle<VehicleController> playerController;
  platform::Handle<VehicleController> opponentController;
  platform::Handle<platform::Transform> tempCarTransform;  // scratch of GetCorrectTransform
  platform::Handle<platform::Transform> roadController;    // parent of the generated road
  platform::Handle<VehicleController> _firstVehicle;       // the car nearer the finish
  platform::Handle<platform::TargetGroup> cameraTargetGroup;

  // ---- race state ----
  bool hasPlayerFinished = false;
  bool hasOpponentFinished = false;
  bool pressGasUI = false;
  bool pressGasUI2 = false;
  bool isOptionsMenuOpened = false;
  bool hasCountdownSoundStarted = false;
  bool startCounter = false;
  bool isRated = false;
  bool appPause = false;
  float findPlayersTimer = 0;
  float currentTimerValue = 0;
  float playerTime = 0;
  float opponentTime = -1;
  int32_t generalMoney = 0;
  int32_t generalPoints = 0;

  // Races won and lost since the application started; kept across scene loads (per thread,
  // see GameModes::selectedMode).
  static inline thread_local int32_t winCounter = 0;
  static inline thread_local int32_t loseCounter = 0;

  GameHelp::DragRaceEvent raceStartedEvent;
  GameHelp::DragRaceEvent perfectStartEvent;
  GameHelp::DragRaceEvent playerFinishedEvent;
  GameHelp::DragRaceEvent aiFinishedEvent;
  GameHelp::DragRaceEvent winEvent;
  GameHelp::DragRaceEvent loseEvent;

  void Describe(platform::Fields f) override;

  // The stored "rating_panel" flag.
  int32_t checkRatingPanel() const;
  void setCheckRatingPanel(int32_t value) const;

  // ---- scene set-up ----
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  // The application going to the background or losing the focus pauses a race (the
  // pause menu opens), once the cars are on the line.
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;

  void LoadGame();
  void LoadPlayer(bool replaceNetworkPlayer);
  void LoadOpponent(bool replaceNetworkPlayer);
  void SpawnRoad(int32_t count);
  void SpawnFlag();
  platform::Transform* GetCorrectTransform(const VehicleController& vehicleController) override;
  void ToggleSound();

  // ---- start and countdown ----
  void StartCountdown();
  void StartRace();
  void ChangeEnginePitchAtStart(platform::AudioSource* audioSource, float defaultEngineVolume,
                                bool isPressed);

  // ---- in-race controls and navigation ----
  void PressGas(std::string_view type);
  void PressGasUIButton(std::string_view type);
  void PressGasUIButton2(std::string_view type);
  void SwitchGear(std::string_view type);
  // The up-shift timing notice of the race screen.
  void ShowGearText() override;
  void EnableNitro();
  void Pause();
  void SwitchMenu(std::string_view type);
  void OptionsMenu();
  void ShowLastMenu();
  void Exit();
  void LoadSplashScene();
  void Restart();
  void GotoUpgrade();
  void CancelUpgradePanel();
  void CloseAdNotAvailable();
  void onComplete(const std::string& type) override;

  // ---- results ----
  void ShowMenu(bool isLocalPlayerWinner);
  void ShowCarWon();
  void CheckCarGift();
  void ShowGotoUpgradePanel();
  void ShowGotoRateUsPanel();
  void DelayInSound();
  void StopPopUpAnim();
  void HideCarLockImg();
  void ShowCarTickImg();
  void HidePanel();
  void ShowRewardedAd();
  void GotoRating();
  void CancelRatingDialog();
  void CarClaim();
  void CancelCarDialog();
  void GiveCar();
  void StartRatingPopUpAnim();
  void StartRewardPopUpAnim();
  void onRewardSuccess(const std::string& action) override;
  void onRewardClosed() override;

  // The racing screen (inGameUI.gameUI of the holder) and the dashboard of this race (its
  // entry currentDashboard); nullptr when the holder is unset or the index is out of range.
  UIHelp::GameUI* RacingScreen() const override;
  UIHelp::Dashboard* CurrentDashboard() const override;
  GameAssets* RaceGameAssets() const override;
  // The finish point of the car that starts at the spawn point (the measure of the race).
  platform::Vec3 FinishPointOf(const SpawnPoint* spawnPoint) const;
  // The car's distance to its finish point, as the race measures it: Distance in the car's
  // corrected frame (GetCorrectTransform). It is measured again only when the car or its
  // finish has moved since the last time, so the race frame and the telemetry share one.
  float DistanceToFinish(const VehicleController& car);
  // An up-shift outside the perfect band with the needle this close to full scale was late;
  // further from it, early.
  static bool IsLateShift(float needle, const UIHelp::Dashboard& dashboard);

 private:
  // Set-up.
  platform::Routine StartingWait();
  bool PlaceCar(const SpawnPoint& spawnPoint, const VehicleController& carTemplate,
                std::string_view tag, platform::Handle<VehicleController>& spawned);
  void WireRaceButtons();
  void WireDashboard();
  // The keys of the action press the button too (KeyMap.h).
  void BindKey(std::string_view action, const platform::Handle<platform::Button>& button);
  // Countdown.
  void PreRaceFrame();
  void LaunchPhase(VehicleController& car, float launchSpeed);
  platform::Routine StopAnim();
  platform::Routine DisableGamePopup();
  void ShowPopUp(std::string_view text);
  // Race loop.
  void RaceFrame();
  void FrameCameras();
  void WriteOpponentLine();
  void AddTarget(platform::Transform& target);
  platform::Routine easeInMember(platform::Handle<platform::Transform> target);
  platform::Routine easeOutMember(platform::Handle<platform::Transform> target);
  platform::Routine EaseMember(platform::Handle<platform::Transform> target, float goal);
  // The car further from the finish, in the scratch transform of GetCorrectTransform.
  platform::Transform* RearCarFrame();
  // Results.
  std::string ResultLine(std::string_view name, std::string_view time) const;
  void ComposeResultLine(std::string& line, std::string_view name, std::string_view time) const;
  // Made before the countdown: what the race frames write into.
  void PrepareRaceTexts();
  void ShowLevelProgress();
  void SaveProgress();
  // Controls.
  void PlayClick(bool heardInPause);
  void WireClick(platform::Button* button, bool heardInPause, void (GameManager::*action)());
  void ShowDrivingButtons(bool gearButtons, bool gasButton);
  void ResumeRace();
  void PauseInBackground();
  bool SoundOn() const;
  std::string Localized(std::string_view key) const;

  // What the last measurements were taken from: a transform at a count of its world changes
  // (an unchanged count is an unchanged pose) and the other inputs bit for bit. The same
  // inputs give the same result, so a measurement is taken again only when one changed.
  struct FinishPoint {
    const platform::Transform* spawn = nullptr;
    uint32_t spawnVersion = 0;
    float flagDistance = 0;
    platform::Vec3 point;
  };
  struct FinishMeasure {
    const platform::Transform* car = nullptr;
    uint32_t carVersion = 0;
    float rotationOffset = 0;
    platform::Vec3 finish;
    float distance = 0;
  };
  // The pose the scratch of GetCorrectTransform was set from, and the pose it took.
  struct ScratchFrame {
    platform::Vec3 carPosition;
    platform::Quat carRotation;
    float rotationOffset = 0;
    platform::Vec3 position;
    platform::Quat rotation;
  };
  platform::Vec3 FinishOf(size_t car);
  // The turn of a car's rotation offset about the up axis.
  platform::Quat OffsetTurn(float rotationOffset);
  struct OffsetTurnKept {
    bool made = false;
    float offset = 0;
    platform::Quat turn;
  };
  std::array<OffsetTurnKept, 2> offsetTurns_;
  size_t nextOffsetTurn_ = 0;
  // The corrected frame's turn for a car's rotation and offset: the cars drive straight, so
  // the turns of the last two are kept.
  platform::Quat CorrectedTurn(platform::Quat carRotation, float rotationOffset);
  struct CorrectedTurnKept {
    bool made = false;
    platform::Quat carRotation;
    float offset = 0;
    platform::Quat turn;
  };
  std::array<CorrectedTurnKept, 2> correctedTurns_;
  size_t nextCorrectedTurn_ = 0;
  // The distance of a point ahead of the car in its corrected frame (GetCorrectTransform),
  // as CarHelp::Distance measures it there.
  float DistanceInCorrectFrame(const VehicleController& vehicle, platform::Vec3 point);
  // The leading car's distance to the last road piece, measured again only when one of the
  // two has moved.
  float RoadAhead();
  struct RoadAheadMeasure {
    const platform::Transform* car = nullptr;
    uint32_t carVersion = 0;
    float rotationOffset = 0;
    const platform::Transform* piece = nullptr;
    uint32_t pieceVersion = 0;
    float distance = 0;
  };
  std::optional<RoadAheadMeasure> roadAhead_;
  std::array<std::optional<FinishPoint>, 2> finishPoints_;
  std::array<std::optional<FinishMeasure>, 2> finishMeasures_;
  std::optional<ScratchFrame> scratchFrame_;

  // Cached so the race frame does not allocate: the opponent's result line is rebuilt only
  // when it is written.
  std::string opponentLine_;
  std::string goText_;
  bool opponentEasingOut_ = false;
  RoadPieces road_;
};

namespace UIHelp {
// Wire a gas pedal for press ("+") and release ("-") instead of a click: setButtonEvent to
// the dashboard's pedal (PressGasUIButton), setButtonEvent2 to the launch pedal
// (PressGasUIButton2). Each call adds one pointer-event component to the node.
void setButtonEvent(platform::SceneObject& button, GameManager& gameManager);
void setButtonEvent2(platform::SceneObject& button, GameManager& gameManager);
}  // namespace UIHelp

}  // namespace game
