/*
 * Runs one race from a RaceSetup to a RaceOutcome in a runtime of its own. RunRace empties the
 * data folder, adds the modules and the driver, puts progress, opponent and mode in place, loads
 * the race scene and steps frames until the race is over. Everything the caller needs is then
 * copied into the outcome, since the runtime ends with the function. The helpers above it
 * translate upgrade stages between StageSet, the content's stage lists and the keys of the
 * progress record.
 */
#include "app/balance/RaceTrial.h"

#include <memory>
#include <string>
#include <system_error>

#include "app/balance/TrialDriver.h"
#include "app/scenes/BuildList.h"
#include "app/scenes/GameAssetsSetup.h"
#include "app/scenes/GarageNumbers.h"
#include "audio_text/StoredSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/Services.h"
#include "platform/ui/UiModule.h"
#include "platform/view/ViewModule.h"
#include "progress/GameHelpParameters.h"
#include "race/GameManager.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace app::balance {

namespace {

// StageKey indexes kStageKinds with kinds from 0 to kUpgradeKinds - 1, so the two sizes must
// agree.
static_assert(game::GameHelp::kStageKinds.size() == kUpgradeKinds);

// A race is over for the tool once both cars are through, or this long after the player.
constexpr float kOpponentGrace = 30.0f;
// No race of any content takes longer than this, countdown included.
constexpr float kRaceLimit = 240.0f;

std::string CarIdOf(const GameContent& content, int car) {
  return std::string(
      content.carVehicles.at(static_cast<size_t>(car)).json.Member("carId").AsText());
}

// A worker's folder is reused from race to race, so files of the previous race must go first.
// Errors are not reported here.
void EmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
}

}  // namespace

// The kind is not checked and must lie between 0 and kUpgradeKinds - 1.
std::string StageKey(const std::string& carId, int kind) {
  return carId + std::string(game::GameHelp::kStageKinds[static_cast<size_t>(kind)]);
}

// Returns a reference into data, valid only as long as data is. Any kind outside 0 to 3 gets the
// weight list.
const std::vector<game::GameHelp::UpgradeParameter>& StagesOfKind(const GameData& data, int kind) {
  const auto& u = data.upgradeParameters;
  switch (kind) {
    case 0:
      return u.engineUpgrades;
    case 1:
      return u.turboUpgrades;
    case 2:
      return u.transmissionUpgrades;
    case 3:
      return u.nitroUpgrades;
    default:
      return u.weightUpgrades;
  }
}

StageSet FullStages(const GameData& data) {
  StageSet stages = kStock;
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    // Stages are 0-based, so five of them give 4. An empty list gives -1, the same value as "none"
    // in kStock.
    stages[static_cast<size_t>(kind)] = static_cast<int32_t>(StagesOfKind(data, kind).size()) - 1;
  }
  return stages;
}

// Writes a key for all five kinds, also for those at -1, so the record states each stage
// explicitly.
game::GameAssets::ValuesToSave ProgressWithStages(const GameContent& content, int car,
                                                  const StageSet& stages) {
  game::GameAssets::ValuesToSave progress;
  const std::string carId = CarIdOf(content, car);
  progress.selectedCar = car;
  progress.purchasedCars.push_back(carId);
  for (int kind = 0; kind < kUpgradeKinds; ++kind) {
    progress.installedUpgrades.Set(StageKey(carId, kind), stages[static_cast<size_t>(kind)]);
  }
  return progress;
}

RaceOutcome RunRace(const GameContent& content, const RaceSetup& setup,
                    const std::filesystem::path& scratchFolder) {
  RaceOutcome outcome;
  EmptyFolder(scratchFolder);

  platform::Runtime rt;
  rt.log().SetEchoToStderr(false);
  // Seeded before any module or scene exists, so every draw of the race follows from the setup's
  // seed.
  rt.random().Seed(setup.seed);
  rt.AddModule(std::make_unique<platform::UiModule>(rt));
  rt.AddModule(std::make_unique<platform::AudioModule>());
  rt.AddModule(std::make_unique<platform::ViewModule>());
  rt.AddModule(std::make_unique<platform::PhysicsModule>());
  platform::JsonError fault;
  auto services = platform::Services::Create(rt, {scratchFolder, content.folder}, fault);
  // Without services the default outcome goes back: not finished and with no gears, which the
  // searches treat as an infinite time.
  if (!services) return outcome;
  platform::Services& stored = rt.AddModule(std::move(services));
  // The countdown length, as the menu stores it before every race.
  stored.settings().SetInt(game::StoredSettings::kStartGameTimer.name, content.data.startGameTimer);
  TrialDriver& driver = rt.AddModule(std::make_unique<TrialDriver>(setup.plan));

  // The content outlives the runtime: the scene assemblers borrow it.
  auto shared = std::shared_ptr<const GameContent>(&content, [](const GameContent*) {});
  // The shared pointer's deleter does nothing, so the caller keeps ownership of the content.
  RegisterScenes(rt, shared);

  std::vector<std::string> warnings;
  game::GameAssets& assets = RegisterGameAssets(rt, content, warnings);
  assets.valuesToSave = setup.progress;
  // The setup's car wins over whatever car the given progress has selected.
  assets.valuesToSave.selectedCar = setup.car;
  // OpponentChoice::Content matches neither branch and leaves the registered assets and the
  // progress as they are.
  if (setup.opponentChoice == OpponentChoice::ListEntry) {
    assets.randomOpponents = false;
    assets.valuesToSave.currentOpponent = setup.opponent;
  } else if (setup.opponentChoice == OpponentChoice::Template) {
    // The game's random draw over a list of one keeps that opponent's own numbers.
    assets.randomOpponents = true;
    // The entry is copied out first, because the next line replaces the list it lives in.
    auto only = assets.opponentCarsList.at(static_cast<size_t>(setup.opponent));
    assets.opponentCarsList = {only};
  }
  // Comes after the progress and the selected car are set and before the scene is loaded, so the
  // race starts from this setup's numbers.
  StoreGarageNumbers(assets, content, setup.car);
  game::GameModes::setMode(setup.mode);
  rt.LoadSceneNow(RaceSceneOf(setup.mode));

  game::GameManager* race = rt.FindComponent<game::GameManager>();
  if (race == nullptr) return outcome;
  // The race counts its win in the class-wide counter (one per thread).
  const int32_t winsBefore = game::GameManager::winCounter;
  // -1 means the player is not through yet; the time is taken once, on the first frame after the
  // finish.
  float finishedAt = -1;
  while (rt.time().time() < kRaceLimit) {
    rt.RunFrame(setup.frameTime);
    if (race->hasPlayerFinished && finishedAt < 0) finishedAt = rt.time().time();
    // If the player is through at 20 s and the opponent is awaited, the loop ends when the
    // opponent finishes or once the clock passes 50 s. Without waiting it ends on the player's
    // finishing frame.
    if (finishedAt >= 0 && (!setup.waitForOpponent || race->hasOpponentFinished ||
                            rt.time().time() - finishedAt > kOpponentGrace)) {
      break;
    }
  }

  // After the time limit this is false and playerTime is no finishing time, so callers have to
  // look at finished first.
  outcome.finished = race->hasPlayerFinished;
  outcome.playerTime = race->playerTime;
  outcome.opponentTime = race->hasOpponentFinished ? race->opponentTime : -1.0f;
  // The counter keeps the wins of earlier races on this thread, so only its growth tells whether
  // this one was won.
  outcome.won = game::GameManager::winCounter > winsBefore;
  outcome.perfectShifts = race->perfectShifts;
  outcome.perfectStart = race->playerPerfectStart;
  outcome.goodStart = race->playerGoodStart;
  if (const game::VehicleController* car = race->playerController.Get()) {
    outcome.topGear = car->currentTransmission;
  }
  if (const game::VehicleController* opponent = race->opponentController.Get()) {
    outcome.opponentCarId = opponent->carId;
  }
  outcome.gears = driver.gears();
  outcome.money = race->generalMoney;
  outcome.score = race->generalPoints;
  // Taken after the last frame, so it includes what the race itself changed in the progress.
  outcome.progress = assets.valuesToSave;
  if (const game::RaceTelemetry* telemetry = rt.FindComponent<game::RaceTelemetry>();
      telemetry != nullptr && setup.keepSamples) {
    // The samples are copied because the telemetry component goes away with the runtime.
    const auto samples = telemetry->samples(game::RaceTelemetry::kPlayer);
    outcome.samples.assign(samples.begin(), samples.end());
    outcome.sampleStep = telemetry->stepSeconds();
    outcome.raceDistance = telemetry->raceDistance(game::RaceTelemetry::kPlayer);
  }
  return outcome;
}

}  // namespace app::balance
