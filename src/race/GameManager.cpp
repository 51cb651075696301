// The race controller's state and the scene set-up: creation, start, the starting wait,
// spawning both cars, the road and the finish marker.
#include "race/GameManager.h"

#include "audio_text/SoundManager.h"
#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/TargetGroup.h"
#include "platform/view/VirtualCamera.h"
#include "progress/GameAssets.h"
#include "progress/GameHelpParameters.h"
#include "race/EventsManager.h"
#include "race/InputSettings.h"
#include "race/RaceFormat.h"
#include "race/RacePlatform.h"
#include "race/SpawnPoint.h"
#include "services/RewardAd.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {
constexpr std::string_view kNoSpawnPoints =
    "There are not spawn points in the scene. Set them in the [GameManager] script.";
// Loading starts after this wait and the countdown after the longer kCountdownDelay, so the cars
// are normally in place before StartCountdown runs.
constexpr float kStartingWait = 2.0f;
constexpr float kCountdownDelay = 4.0f;
constexpr int kMenuScene = 1;
// Road pieces stay where they are until they lie this many pieces behind both cars (the
// cameras look back a little, the finish camera further).
constexpr float kRoadKeptBehind = 4;
// Pieces made before the race for each road template: enough for the look-ahead, the batch
// laid at once, the pieces kept behind and the gap between the cars of a close race.
constexpr int kParkedRoadPieces = 20;
}  // namespace

GameManager::GameManager() = default;
GameManager::GameManager(const GameManager&) = default;
GameManager::~GameManager() = default;

GameAssets* GameManager::RaceGameAssets() const { return gameAssets.Get(); }

// The strings are the names under which a field visitor sees the members. Renaming one cuts off
// any data or script that uses the old name, even if the member itself stays the same.
void GameManager::Describe(platform::Fields f) {
  f("playerSpawnPoint", playerSpawnPoint)("opponentSpawnPoint", opponentSpawnPoint)(
      "mainCamera", mainCamera)("virtualCamera1", virtualCamera1)("virtualCamera2", virtualCamera2)(
      "virtualCamera3", virtualCamera3)("roadType", roadType)("roadTemplates", roadTemplates)(
      "lastRoadPart", lastRoadPart)("finishFlag", finishFlag)("redLight", redLight)(
      "yellowLight", yellowLight)("greenLight", greenLight)("victoryParticles", victoryParticles)(
      "confettiSound", confettiSound)("opponentName", opponentName)(
      "finishFlagDistance", finishFlagDistance)("roadLength", roadLength)(
      "countdownValue", countdownValue)("opponentPressGas", opponentPressGas)(
      "_targetEase", _targetEase)("playerTargetRadius", playerTargetRadius)("opponentTargetRadius",
                                                                            opponentTargetRadius);
  f("eventsManager", eventsManager)("UIManager", UIManager)("gameAssets", gameAssets)(
      "inputSettings", inputSettings)("playerController", playerController)(
      "opponentController", opponentController)("playerCar", playerCar)("opponentCar", opponentCar)(
      "tempCarTransform", tempCarTransform)("roadController", roadController)(
      "_firstVehicle", _firstVehicle)("cameraTargetGroup", cameraTargetGroup);
  f("gameStarted", gameStarted)("hasPlayerFinished", hasPlayerFinished)(
      "hasOpponentFinished", hasOpponentFinished)("pause", pause)("pressGas", pressGas)(
      "pressGasUI", pressGasUI)("pressGas2", pressGas2)("pressGasUI2", pressGasUI2)(
      "playerPerfectStart", playerPerfectStart)("playerGoodStart", playerGoodStart)(
      "opponentPerfectStart", opponentPerfectStart)("isOptionsMenuOpened", isOptionsMenuOpened)(
      "hasCountdownSoundStarted", hasCountdownSoundStarted)("startCounter", startCounter)(
      "canCarAdd", canCarAdd)("isGameRunning", isGameRunning)("isRated", isRated)(
      "appPause", appPause)("findPlayersTimer", findPlayersTimer)(
      "currentTimerValue", currentTimerValue)("playerTime", playerTime)(
      "opponentTime", opponentTime)("perfectShifts", perfectShifts)("generalMoney", generalMoney)(
      "generalPoints", generalPoints);
  // The counters are class-wide; describing them lets content and scripts read them.
  f("winCounter", winCounter)("loseCounter", loseCounter);
}

int32_t GameManager::checkRatingPanel() const {
  return race_platform::StoredInt(runtime(), StoredSettings::kRatingPanel);
}

// Can be const because it changes the stored setting and no member of the controller.
void GameManager::setCheckRatingPanel(int32_t value) const {
  race_platform::StoreInt(runtime(), StoredSettings::kRatingPanel, value);
}

UIHelp::GameUI* GameManager::RacingScreen() const {
  ::game::UIManager* holder = UIManager.Get();
  return holder == nullptr ? nullptr : &holder->inGameUI.gameUI;
}

UIHelp::Dashboard* GameManager::CurrentDashboard() const {
  ::game::UIManager* holder = UIManager.Get();
  if (holder == nullptr) return nullptr;
  auto& dashboards = holder->inGameUI.gameUI.dashboards;
  // The sign is tested before the cast, since a negative index would become a huge size_t. The
  // upper test is also needed for index 0: LoadPlayer falls back to 0 even when there are no
  // dashboards.
  if (holder->currentDashboard < 0 ||
      static_cast<size_t>(holder->currentDashboard) >= dashboards.size()) {
    return nullptr;
  }
  return &dashboards[static_cast<size_t>(holder->currentDashboard)];
}

// ---- creation ----

void GameManager::OnCreate() {
  platform::Runtime& rt = runtime();
  race_platform::KeepScreenAwake(rt);

  eventsManager = object().GetComponent<EventsManager>();
  if (eventsManager) eventsManager->gameManager = this;

  // A UI manager already in the scene is preferred; the template is instantiated only when none is
  // found, so that there are not two. If both ways fail the handle stays empty, which is why later
  // uses test it.
  UIManager = rt.FindComponent<::game::UIManager>(true);
  if (!UIManager) {
    if (platform::SceneObject* uiTemplate = rt.LoadTemplate("UI Manager")) {
      UIManager = rt.Instantiate(*uiTemplate).GetComponent<::game::UIManager>();
    }
  }

  gameAssets = GameAssets::Load(rt);
  if (platform::SceneObject* input = rt.LoadTemplate(InputSettings::kResourceName)) {
    inputSettings = input->GetComponent<InputSettings>();
  }

  countdownValue =
      static_cast<float>(race_platform::StoredInt(rt, StoredSettings::kStartGameTimer));

  if (RewardAd::Instance) RewardAd::Instance->LoadRewardedAd();

  if (::game::UIManager* ui = UIManager.Get()) {
    UIHelp::SwitchNode(ui->inGameUI.gameUI._bottomBanner, true);
    UIHelp::SwitchNode(ui->inGameUI.gameOver._bottomBanner, true);
    UIHelp::SwitchNode(ui->menuUI.settingsMenu._bottomBanner, true);
  }

  // Comes after the UI manager has been found or created, as the buttons belong to its screens.
  WireRaceButtons();

  if (::game::UIManager* ui = UIManager.Get()) {
    // Everything is hidden first and the waiting screen switched on afterwards; the other way
    // round the waiting screen would be hidden too.
    ui->HideAllMenuUI();
    ui->HideAllInGameUI();
    ui->inGameUI.preGameTimer.ActivateAll();
    ui->currentMenuPage = UIHelp::MenuPages::LoadingGameMenu;
    ui->previousMenuPage = UIHelp::MenuPages::Lobby;
  }

  ToggleSound();

  if (platform::SceneObject* group = rt.FindObject("TargetGroup1")) {
    cameraTargetGroup = group->GetComponent<platform::TargetGroup>();
  }
  isGameRunning = true;
}

void GameManager::ToggleSound() {
  ::game::UIManager* ui = UIManager.Get();
  if (ui == nullptr) return;
  if (SoundManager* sound = ui->menuUI.settingsMenu.soundManager.Get()) {
    // Two flips leave the stored switch as it was and bring the toggle images in line.
    sound->ToggleSound();
    sound->ToggleSFXSound();
  }
}

// ---- start ----

void GameManager::OnStart() {
  platform::Scene& scene = object().scene();
  // The scratch object that GetCorrectTransform poses like a car. It is inactive because only its
  // transform is used, and it has to exist before the first distance is measured.
  platform::SceneObject& temp = scene.CreateObject("temp");
  temp.SetActive(false);
  tempCarTransform = &temp.transform();

  // The common parent under which road pieces are parked and laid.
  platform::SceneObject& road = scene.CreateObject("Road Controller");
  roadController = &road.transform();

  StartRoutine(StartingWait());
  Invoke("StartCountdown", kCountdownDelay, &GameManager::StartCountdown);
  canCarAdd = true;
}

// Runs once per frame, adding up frame time and refreshing the waiting screen, until the wait is
// over. It then loads the race and ends, so LoadGame is called once per started routine.
platform::Routine GameManager::StartingWait() {
  for (;;) {
    findPlayersTimer += runtime().time().deltaTime();
    // The comparison is strict: counting from 0 in frames of 0.5 s, the fourth frame reaches
    // exactly 2.0 and still waits, and the fifth at 2.5 loads.
    if (findPlayersTimer > kStartingWait) {
      LoadGame();
      co_return;
    }
    if (::game::UIManager* ui = UIManager.Get()) {
      auto& wait = ui->inGameUI.preGameTimer;
      // Looked up every frame: the texts may still be loading in the first frames.
      if (platform::Text* status = wait.status.Get()) {
        status->text = Localized("starting_game");
        status->text += "...";
      }
      if (platform::Text* timer = wait.timer.Get()) {
        char digits[16];
        timer->text = FormatTwoDigits(findPlayersTimer, digits);
      }
    }
    co_await platform::NextFrame{};
  }
}

// ---- loading the race ----

void GameManager::LoadGame() {
  // Order matters throughout: cars first, then the screens that depend on the player's car, then
  // the road. A failed LoadPlayer returns here normally, so the steps after it have to cope with
  // an empty playerController.
  UIHelp::GameUI* screen = RacingScreen();
  if (screen != nullptr) UIHelp::SwitchNode(screen->gamePopUp, false);

  if (playerSpawnPoint && opponentSpawnPoint) {
    LoadPlayer(false);
    // The opponent comes second because its parameters may be worked out from the player's car.
    // Without a player there is no race to fill.
    if (playerController) LoadOpponent(false);
  } else {
    runtime().log().Warning(kNoSpawnPoints);
    race_platform::DebugBreak();
  }

  if (::game::UIManager* ui = UIManager.Get()) {
    ui->inGameUI.preGameTimer.DisableAll();
    // Needs the currentDashboard that LoadPlayer has just taken from the car; activated earlier,
    // it would show the dashboard of the previous value.
    ui->inGameUI.gameUI.ActivateAll(ui->currentDashboard);
  }
  WireDashboard();
  if (VehicleController* player = playerController.Get()) player->ShowGearReadOut();

  if (GameModes::selectedMode == GameModes::ROBOTIC ||
      GameModes::selectedMode == GameModes::AUTOMATIC) {
    ShowDrivingButtons(false, true);
  }

  PrepareRaceTexts();
  if (roadType == RoadType::AutoGeneration) {
    // Parking comes before SpawnRoad, so that the first pieces can already be taken from the
    // prepared stock.
    road_.Park(runtime(), object().scene(), roadTemplates, kParkedRoadPieces,
               roadController ? &roadController->object() : nullptr);
    // Two pieces are laid behind the scene's lastRoadPart as the initial stretch. A road set
    // manually skips this whole block, including the finish marker.
    SpawnRoad(2);
    SpawnFlag();
  }
}

// Creates a car from its template at a spawn point, tags it and hands back its controller through
// spawned. Returns false when the created object has no VehicleController, and the callers then
// stop their set-up.
bool GameManager::PlaceCar(const SpawnPoint& spawnPoint, const VehicleController& carTemplate,
                           std::string_view tag, platform::Handle<VehicleController>& spawned) {
  platform::Runtime& rt = runtime();
  const platform::Transform& spawn = spawnPoint.transform();
  platform::Vec3 position = spawn.position();
  platform::Vec3 hit;
  // Sets the car 0.01 above the ground found below the spawn point, so it does not start inside
  // the surface. With no ground below, the spawn height is kept.
  if (race_platform::RaycastDown(rt, position, hit)) position = hit + platform::Vec3::Up() * 0.01f;
  // Turns the model back by its own offset; OffsetTurn later adds the same angle again. With an
  // offset of 90 the car stands at -90 to the spawn point, and its corrected frame, at -90 + 90 =
  // 0, faces the way the spawn point does.
  const platform::Quat rotation =
      spawn.rotation() *
      platform::Quat::AngleAxis(-carTemplate.rotationOffset, platform::Vec3::Up());

  platform::SceneObject& car = rt.Instantiate(carTemplate.object(), position, rotation);
  car.SetTag(std::string(tag));
  spawned = car.GetComponent<VehicleController>();
  return static_cast<bool>(spawned);
}

// Spawns the saved car, readies it and registers it as the player. Where the data or the selection
// is unusable it requests the menu scene and returns with playerController not set, which LoadGame
// takes as the sign to skip the opponent.
void GameManager::LoadPlayer(bool /*replaceNetworkPlayer*/) {
  GameAssets* assets = gameAssets.Get();
  if (assets == nullptr) {
    runtime().log().Error("The race has no game data; back to the menu.");
    runtime().LoadScene(kMenuScene);
    return;
  }
  // A saved selection may point past a car list that has shrunk since: no race with it.
  const int32_t selected = assets->valuesToSave.selectedCar;
  // The tests rely on their order: the list is indexed only after the index is known to be in
  // range, and the handle is dereferenced further down only after it has been found filled.
  if (selected < 0 || static_cast<size_t>(selected) >= assets->carsList.size() ||
      !assets->carsList[static_cast<size_t>(selected)].vehicleController) {
    runtime().log().Error("The selected car " + std::to_string(selected) +
                          " is not in the car list; back to the menu.");
    runtime().LoadScene(kMenuScene);
    return;
  }
  const VehicleController& carTemplate =
      *assets->carsList[static_cast<size_t>(selected)].vehicleController;

  platform::Handle<VehicleController> car;
  if (!PlaceCar(*playerSpawnPoint, carTemplate, "Player", car)) return;

  // Both cars take their direction from the opponent's spawn point, while road and finish marker
  // follow the player's. The two spawn points therefore have to face the same way.
  car->drivingDirection = opponentSpawnPoint->transform().forward();
  car->gameManager = this;
  GameHelp::LoadCarParameters(*car);

  ::game::UIManager* ui = UIManager.Get();
  const int32_t dashboards =
      ui == nullptr ? 0 : static_cast<int32_t>(ui->inGameUI.gameUI.dashboards.size());
  // With three dashboards, indexes up to 2 are kept and 3 becomes 0. Without a UI the count is 0,
  // so an index of 0 or more ends up as 0.
  if (car->selectedDashboard > dashboards - 1) car->selectedDashboard = 0;
  if (ui != nullptr) ui->currentDashboard = car->selectedDashboard;

  // Published only now, after the car has its direction, its parameters and a link back to this
  // controller.
  playerController = car;

  if (mainCamera && virtualCamera3) {
    virtualCamera3->SetBool("CA1", false);
    virtualCamera3->object().SetActive(true);
  }

  playerCar = &car->transform();
  if (platform::TargetGroup* group = cameraTargetGroup.Get()) {
    group->AddMember(car->transform(), 1.0f, playerTargetRadius);
  }
}

// Spawns the computer-driven car. An empty list leads back to the menu, but an entry without a
// template only logs an error: the race then goes on with opponentController not set.
void GameManager::LoadOpponent(bool /*replaceNetworkPlayer*/) {
  GameAssets* assets = gameAssets.Get();
  if (assets == nullptr || assets->opponentCarsList.empty()) {
    runtime().log().Error("There are no opponent cars; back to the menu.");
    runtime().LoadScene(kMenuScene);
    return;
  }
  const int32_t count = static_cast<int32_t>(assets->opponentCarsList.size());
  int32_t index = assets->valuesToSave.currentOpponent;
  // A saved index outside the list is replaced by a draw instead of ending the race, unlike the
  // player's selection. The drawn number is used as an index unchecked, so Range has to exclude
  // its upper bound.
  if (assets->randomOpponents || index > count - 1 || index < 0) {
    index = runtime().random().Range(0, count);
  }
  const auto& entry = assets->opponentCarsList[static_cast<size_t>(index)];
  if (!entry.vehicleController) {
    runtime().log().Error("The opponent car " + std::to_string(index) + " has no car template.");
    return;
  }

  platform::Handle<VehicleController> car;
  if (!PlaceCar(*opponentSpawnPoint, *entry.vehicleController, "AI", car)) return;

  car->ai = true;
  car->drivingDirection = opponentSpawnPoint->transform().forward();
  car->gameManager = this;
  // A random opponent skips this step and keeps the values of its template; a chosen one gets
  // parameters that depend on the player's car as already loaded.
  if (!assets->randomOpponents && playerController) {
    GameHelp::LoadOpponentCarParameters(*car, *playerController);
  }

  opponentTime = 0;
  opponentCar = &car->transform();
  opponentController = car;
  if (platform::TargetGroup* group = cameraTargetGroup.Get()) {
    group->AddMember(car->transform(), 1.0f, opponentTargetRadius);
  }
}

// Extends the road by up to count pieces, each placed one roadLength beyond the last. The chain
// needs a first lastRoadPart to start from; without one nothing is laid.
void GameManager::SpawnRoad(int32_t count) {
  if (count <= 0 || roadTemplates.empty() || !playerSpawnPoint) return;
  platform::Runtime& rt = runtime();
  // The step from one piece to the next. With a roadLength of 50 and the last piece 100 along the
  // road, two new pieces land at 150 and 200.
  const platform::Vec3 ahead = playerSpawnPoint->transform().forward() * roadLength;
  for (int32_t i = 0; i < count; ++i) {
    const int pick = rt.random().Range(0, static_cast<int>(roadTemplates.size()));
    platform::SceneObject* piece = roadTemplates[static_cast<size_t>(pick)].Get();
    platform::SceneObject* last = lastRoadPart.Get();
    // Drawing an empty template ends the batch early; pieces laid before it stay.
    if (piece == nullptr || last == nullptr) return;
    platform::SceneObject* parent = roadController ? &roadController->object() : nullptr;
    // A piece from behind both cars when there is one (see RoadPieces.h).
    platform::SceneObject& part = road_.Lay(rt, static_cast<size_t>(pick), *piece, parent,
                                            RearCarFrame(), kRoadKeptBehind * roadLength);
    part.transform().SetPositionAndRotation(last->transform().position() + ahead,
                                            last->transform().rotation());
    // The next pass attaches to this piece, and RoadAhead measures the remaining road up to it.
    lastRoadPart = &part;
  }
}

// Gives the corrected frame of the car that is not in front, which decides what counts as behind
// both cars. If _firstVehicle is not the player, or not set, the player is taken as the rear car.
// Null while either car is missing.
platform::Transform* GameManager::RearCarFrame() {
  VehicleController* player = playerController.Get();
  VehicleController* opponent = opponentController.Get();
  if (player == nullptr || opponent == nullptr) return nullptr;
  return GetCorrectTransform(_firstVehicle.Get() == player ? *opponent : *player);
}

void GameManager::PrepareRaceTexts() {
  // Room set aside before the race, so that lines of up to 160 characters can be written during it
  // without a new allocation.
  constexpr size_t kLineRoom = 160;
  goText_.reserve(kLineRoom);
  opponentLine_.reserve(kLineRoom);
  if (::game::UIManager* ui = UIManager.Get()) {
    auto& results = ui->inGameUI.gameOver;
    for (platform::Text* t : {results.firstPlayerStats.Get(), results.secondPlayerStats.Get()})
      if (t != nullptr) t->text.reserve(kLineRoom);
  }
}

void GameManager::SpawnFlag() {
  if (!playerSpawnPoint) return;
  platform::Runtime& rt = runtime();
  // Without a flag template an empty object stands in, so the finish still has a marker in the
  // scene.
  platform::SceneObject& flag =
      finishFlag ? rt.Instantiate(*finishFlag) : object().scene().CreateObject("Finish Line");
  const platform::Transform& spawn = playerSpawnPoint->transform();
  // The distance runs along the spawn point's forward axis: from z = 5 with forward (0, 0, 1) and
  // a distance of 400, the marker stands at z = 405. Its own rotation ignores the spawn point's.
  flag.transform().SetPositionAndRotation(spawn.position() + spawn.forward() * finishFlagDistance,
                                          platform::Quat::Identity());
}

// Poses the shared scratch transform like the car, with the model's rotationOffset taken out. Both
// cars use the same scratch, so the result holds only until the next call for another car; callers
// must not keep it. Null without a scratch or for a detached car.
platform::Transform* GameManager::GetCorrectTransform(const VehicleController& vehicleController) {
  platform::Transform* temp = tempCarTransform.Get();
  if (temp == nullptr || !vehicleController.attached()) return nullptr;
  const platform::Transform& car = vehicleController.transform();
  // The scratch is a root of its own: its pose follows from the car's pose alone.
  ScratchFrame from{car.position(), car.rotation(), vehicleController.rotationOffset, {}, {}};
  // The scratch's present pose is compared along with the car's, so the shortcut is refused when
  // something else has moved the scratch since.
  if (scratchFrame_ && platform::SameBits(scratchFrame_->carPosition, from.carPosition) &&
      platform::SameBits(scratchFrame_->carRotation, from.carRotation) &&
      platform::SameBits(scratchFrame_->rotationOffset, from.rotationOffset) &&
      platform::SameBits(scratchFrame_->position, temp->position()) &&
      platform::SameBits(scratchFrame_->rotation, temp->rotation()))
    return temp;
  temp->SetPosition(from.carPosition);
  temp->SetRotation(from.carRotation * OffsetTurn(from.rotationOffset));
  // Read back instead of copied from the inputs: should the transform return slightly different
  // bits than it was given, the comparison above would otherwise fail every time.
  from.position = temp->position();
  from.rotation = temp->rotation();
  scratchFrame_ = from;
  return temp;
}

platform::Quat GameManager::OffsetTurn(float rotationOffset) {
  // The cars' offsets stay as they were set: the turns of the last two are kept.
  for (const OffsetTurnKept& kept : offsetTurns_)
    if (kept.made && platform::SameBits(kept.offset, rotationOffset)) return kept.turn;
  OffsetTurnKept& slot = offsetTurns_[nextOffsetTurn_];
  // The slots are refilled in turn. With two slots the index goes 0, 1, 0, so a third offset
  // replaces the oldest one.
  nextOffsetTurn_ = (nextOffsetTurn_ + 1) % offsetTurns_.size();
  slot = {true, rotationOffset, platform::Quat::AngleAxis(rotationOffset, platform::Vec3::Up())};
  return slot.turn;
}

// The car's rotation combined with its offset turn, kept per pair of inputs. The rotation is part
// of the key, so a car that is turning gets a new entry for each new heading, while one driving
// straight reuses its own.
platform::Quat GameManager::CorrectedTurn(platform::Quat carRotation, float rotationOffset) {
  for (const CorrectedTurnKept& kept : correctedTurns_)
    if (kept.made && platform::SameBits(kept.carRotation, carRotation) &&
        platform::SameBits(kept.offset, rotationOffset))
      return kept.turn;
  CorrectedTurnKept& slot = correctedTurns_[nextCorrectedTurn_];
  nextCorrectedTurn_ = (nextCorrectedTurn_ + 1) % correctedTurns_.size();
  // Normalized so that rounding in the product cannot add a scale to the frame that
  // DistanceInCorrectFrame inverts.
  slot = {true, carRotation, rotationOffset,
          (carRotation * OffsetTurn(rotationOffset)).Normalized()};
  return slot.turn;
}

// Finish point for car 0, the player, or any other index, the opponent; the same index selects the
// cache entry. The point is worked out again only when the spawn transform, its world version or
// the flag distance has changed.
platform::Vec3 GameManager::FinishOf(size_t car) {
  const SpawnPoint* spawnPoint = (car == 0 ? playerSpawnPoint : opponentSpawnPoint).Get();
  // With a manually set road the point is asked for on every call, because the cache key covers
  // only the spawn point and the flag distance.
  if (roadType == RoadType::SetManually || spawnPoint == nullptr) return FinishPointOf(spawnPoint);
  const platform::Transform& spawn = spawnPoint->transform();
  const FinishPoint from{&spawn, spawn.worldVersion(), finishFlagDistance, {}};
  std::optional<FinishPoint>& last = finishPoints_[car];
  if (!last || last->spawn != from.spawn || last->spawnVersion != from.spawnVersion ||
      !platform::SameBits(last->flagDistance, from.flagDistance)) {
    last = from;
    last->point = FinishPointOf(spawnPoint);
  }
  return last->point;
}

float GameManager::DistanceToFinish(const VehicleController& vehicle) {
  // Any vehicle other than the player's shares slot 1. A third car would still be measured
  // correctly, since the car is part of the key, but it would push out the opponent's entry.
  const size_t car = &vehicle == playerController.Get() ? 0 : 1;
  const platform::Vec3 finish = FinishOf(car);
  // Callers cannot tell this 0 from a car standing exactly at the finish.
  if (!tempCarTransform || !vehicle.attached()) return 0.0f;
  const platform::Transform& at = vehicle.transform();
  // The finish belongs to the key because it can move while the car stands still. The trailing 0
  // is a placeholder, filled in after a miss.
  const FinishMeasure from{&at, at.worldVersion(), vehicle.rotationOffset, finish, 0.0f};
  std::optional<FinishMeasure>& last = finishMeasures_[car];
  if (!last || last->car != from.car || last->carVersion != from.carVersion ||
      !platform::SameBits(last->rotationOffset, from.rotationOffset) ||
      !platform::SameBits(last->finish, from.finish)) {
    last = from;
    last->distance = DistanceInCorrectFrame(vehicle, finish);
  }
  return last->distance;
}

// Distance from the leading car to the last road piece. _firstVehicle, lastRoadPart and the
// scratch transform must be set before the call, as they are used here without a test.
float GameManager::RoadAhead() {
  const VehicleController& first = *_firstVehicle;
  const platform::Transform& car = first.transform();
  const platform::Transform& piece = lastRoadPart->transform();
  const RoadAheadMeasure from{&car,   car.worldVersion(),   first.rotationOffset,
                              &piece, piece.worldVersion(), 0.0f};
  // A newly laid piece changes the pointer, and a piece that is moved changes its version; either
  // one forces a new measurement, as does a movement of the car.
  if (!roadAhead_ || roadAhead_->car != from.car || roadAhead_->carVersion != from.carVersion ||
      !platform::SameBits(roadAhead_->rotationOffset, from.rotationOffset) ||
      roadAhead_->piece != from.piece || roadAhead_->pieceVersion != from.pieceVersion) {
    roadAhead_ = from;
    roadAhead_->distance = DistanceInCorrectFrame(first, piece.position());
  }
  return roadAhead_->distance;
}

float GameManager::DistanceInCorrectFrame(const VehicleController& vehicle, platform::Vec3 point) {
  const platform::Transform* temp = tempCarTransform.Get();
  // The scratch is a root of its own: with no scale of its own the point in its frame is
  // worked out here, as the transform would once set to the corrected pose, without setting
  // it (which tells everything below and watching it).
  if (temp->parent() == nullptr && platform::SameBits(temp->localScale(), platform::Vec3::One())) {
    const platform::Transform& car = vehicle.transform();
    const platform::Quat frame = CorrectedTurn(car.rotation(), vehicle.rotationOffset);
    // Moves the point into the car's frame: subtract the position, then undo the rotation. For a
    // car at (10, 0, 5) with no rotation, the point (10, 0, 105) becomes (0, 0, 100).
    return CarHelp::DistanceOfLocalPoint(frame.Inverse() * (point - car.position()));
  }
  // A scratch with a parent or a scale would change the result, so in that case the real transform
  // is posed and does the conversion.
  const platform::Transform* frame = GetCorrectTransform(vehicle);
  return frame != nullptr ? CarHelp::Distance(*frame, point) : 0.0f;
}

void GameManager::OnAppPause(bool paused) {
  // Coming back to the foreground is ignored: the race stays in the pause menu, and appPause is
  // not cleared here.
  if (!paused) return;
  appPause = true;
  PauseInBackground();
}

void GameManager::OnAppFocus(bool focused) {
  // Losing the focus pauses the race as well but leaves appPause as it is.
  if (!focused) PauseInBackground();
}

// Leaves a race alone that is already paused, that the player has finished, or that has no player
// car yet, for instance during the starting wait.
void GameManager::PauseInBackground() {
  // As on a phone: a race the player turns away from waits in the pause menu.
  if (!pause && !hasPlayerFinished && playerController) Pause();
}

std::string GameManager::Localized(std::string_view key) const {
  return race_platform::Localized(runtime(), key);
}

bool GameManager::SoundOn() const { return race_platform::SoundOn(runtime()); }

}  // namespace game
