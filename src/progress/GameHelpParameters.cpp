/*
 * Carries a car's five numbers between its carInfo and the upgrade map, and applies upgrade stages
 * to them. The map holds two kinds of entry per car, installed stage indices and finished numbers,
 * told apart by key suffix. The menu form computes numbers by applying the installed stages,
 * SaveCarParameters stores the results, and the race forms read them back without touching the
 * stages. One table of keys and member pointers drives the loops, so loading, storing, upgrading
 * and checking cover the same numbers in the same order.
 */
#include "progress/GameHelpParameters.h"

#include <algorithm>
#include <string>

#include "progress/RaceAssets.h"
#include "progress/SaturatingInt.h"
#include "vehicle/VehicleController.h"

namespace game::GameHelp {
namespace {

// The parts are joined without a separator, so "car1" and "speed" give "car1speed"; the same
// spelling has to be used for reading and storing.
std::string KeyOf(std::string_view carId, std::string_view suffix) {
  std::string key(carId);
  key += suffix;
  return key;
}

// The five numbers with their keys, in the order they are applied and stored.
struct NumberSlot {
  std::string_view suffix;
  int32_t CarHelp::CarInfo::*field;
};
// ApplyUpgradeStage matches its amounts to this table by index, so a new or moved row needs the
// same change there.
constexpr NumberSlot kNumbers[] = {
    {kSpeedKey, &CarHelp::CarInfo::MaxSpeed}, {kAccelerationKey, &CarHelp::CarInfo::Acceleration},
    {kPowerKey, &CarHelp::CarInfo::Power},    {kNitroKey, &CarHelp::CarInfo::nitroTime},
    {kMassKey, &CarHelp::CarInfo::Mass},
};

// The car's race controller, seen as the holder of the race's data asset.
const GameAssets* AssetsOf(const VehicleController& car) {
  // The result is null both for a car without a game manager and for one whose manager is not a
  // RaceAssets; the race loaders then leave the car unchanged.
  const auto* race = dynamic_cast<const RaceAssets*>(car.gameManager.Get());
  return race == nullptr ? nullptr : race->RaceGameAssets();
}

// Reads the stored numbers of carId into target; absent keys take fallback's number.
void LoadStoredNumbers(const GameAssets::UpgradesDictionary& upgrades, std::string_view carId,
                       const CarHelp::CarInfo& fallback, CarHelp::CarInfo& target) {
  for (const auto& slot : kNumbers) {
    // Each number is read from fallback before it is written to target, so both may be the same
    // object, as in the race form of LoadCarParameters.
    int32_t value = fallback.*slot.field;
    upgrades.TryGetValue(KeyOf(carId, slot.suffix), value);
    target.*slot.field = value;
  }
}

}  // namespace

void AddPercent(int32_t& currentValue, int32_t upgradeValue) {
  // An upgrade of 25 on 200 gives the factor 1.25 and the result 250; -100 gives 0, and anything
  // lower turns a positive number negative.
  const float factor = static_cast<float>(upgradeValue) / 100.0f + 1.0f;
  const float result = factor * static_cast<float>(currentValue);
  currentValue = TruncateToInt32(result);
}

void ApplyUpgradeStage(CarHelp::CarInfo& carInfo, const UpgradeParameter& stage,
                       UpgradesType upgradeType) {
  const int32_t amounts[] = {stage.addSpeedValue, stage.addAccelerationValue, stage.addPowerValue,
                             stage.addNitroValue, stage.addMassValue};
  for (size_t i = 0; i < std::size(kNumbers); ++i) {
    int32_t& number = carInfo.*kNumbers[i].field;
    if (upgradeType == UpgradesType::AddValue) {
      number = SaturatingAdd(number, amounts[i]);
    } else {
      // Every type other than AddValue is treated as a percentage.
      AddPercent(number, amounts[i]);
    }
  }
}

void AddParameters(std::string_view type, VehicleController& vehicleController,
                   const GameAssets& gameData,
                   const std::vector<UpgradeParameter>& upgradesParameters,
                   UpgradesType upgradeType) {
  int32_t stage = -1;
  gameData.valuesToSave.installedUpgrades.TryGetValue(KeyOf(vehicleController.carId, type), stage);
  // Both tests must come before the next line: a negative stage would turn into a huge size_t and
  // select the whole list, and size() - 1 would wrap on an empty one.
  if (stage < 0 || upgradesParameters.empty()) return;
  // A stored stage of 7 with three entries gives last = 2, so all three apply; stage 0 applies
  // just the first.
  const size_t last = std::min(static_cast<size_t>(stage), upgradesParameters.size() - 1);
  // Stages build on each other: 100 with percent stages of 25 and 50 becomes 125, then 187 after
  // truncation. They are added to whatever carInfo already holds, so a second call applies them
  // again.
  for (size_t index = 0; index <= last; ++index)
    ApplyUpgradeStage(vehicleController.carInfo, upgradesParameters[index], upgradeType);
}

std::array<int32_t, kStageKinds.size()> InstalledStages(const GameAssets& gameData,
                                                        std::string_view carId) {
  std::array<int32_t, kStageKinds.size()> stages{};
  for (size_t kind = 0; kind < kStageKinds.size(); ++kind) {
    // The array starts as zeros, and 0 would mean that the first stage is installed, so each slot
    // is set to -1 before the lookup.
    stages[kind] = -1;
    gameData.valuesToSave.installedUpgrades.TryGetValue(KeyOf(carId, kStageKinds[kind]),
                                                        stages[kind]);
  }
  return stages;
}

void LoadCarParameters(VehicleController& vehicleController, const GameAssets& gameData,
                       const AllUpgradeParameters& upgradesParameters, UpgradesType upgradesType) {
  // All five kinds change the same carInfo, and percentages truncate after each stage, so the
  // order of these calls can alter the result.
  AddParameters(kEngineStage, vehicleController, gameData, upgradesParameters.engineUpgrades,
                upgradesType);
  AddParameters(kTurboStage, vehicleController, gameData, upgradesParameters.turboUpgrades,
                upgradesType);
  AddParameters(kTransmissionStage, vehicleController, gameData,
                upgradesParameters.transmissionUpgrades, upgradesType);
  AddParameters(kNitroStage, vehicleController, gameData, upgradesParameters.nitroUpgrades,
                upgradesType);
  AddParameters(kWeightStage, vehicleController, gameData, upgradesParameters.weightUpgrades,
                upgradesType);
}

void LoadCarParameters(VehicleController& vehicleController) {
  const GameAssets* assets = AssetsOf(vehicleController);
  if (assets == nullptr) return;
  LoadStoredNumbers(assets->valuesToSave.installedUpgrades, vehicleController.carId,
                    vehicleController.carInfo, vehicleController.carInfo);
}

void LoadOpponentCarParameters(VehicleController& opponentVehicleController,
                               const VehicleController& playerVehicleController) {
  const GameAssets* assets = AssetsOf(playerVehicleController);
  if (assets == nullptr) return;
  // The lookup uses the player's carId, not the opponent's own; only the opponent's carInfo is
  // written.
  LoadStoredNumbers(assets->valuesToSave.installedUpgrades, playerVehicleController.carId,
                    playerVehicleController.carInfo, opponentVehicleController.carInfo);
}

// Changes only the record in memory; writing it to the file is left to the caller.
void SaveCarParameters(GameAssets& gameData, const VehicleController& vehicleController) {
  for (const auto& slot : kNumbers) {
    gameData.valuesToSave.installedUpgrades.Set(KeyOf(vehicleController.carId, slot.suffix),
                                                vehicleController.carInfo.*slot.field);
  }
}

void CheckCarParameters(VehicleController& vehicleController) {
  for (const auto& slot : kNumbers) {
    int32_t& number = vehicleController.carInfo.*slot.field;
    // Percent stages can bring a number to 0 or below: a mass of 50 with -100 becomes 0, and is
    // raised to 1 here.
    if (number <= 0) number = 1;
  }
}

}  // namespace game::GameHelp
