#pragma once
// Car numbers and upgrade stages: applying installed stages to a car, storing the upgraded
// numbers per car and loading them into the race cars.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "progress/GameAssets.h"
#include "progress/GameHelpRecords.h"
#include "vehicle/CarHelp.h"

namespace game {

class VehicleController;

namespace GameHelp {

// Stage keys of installedUpgrades: carId followed by one of these.
inline constexpr std::string_view kEngineStage = "engineStage";
inline constexpr std::string_view kTurboStage = "turboStage";
inline constexpr std::string_view kTransmissionStage = "transmissionStage";
inline constexpr std::string_view kNitroStage = "nitroStage";
inline constexpr std::string_view kWeightStage = "weightStage";
// The five kinds in shop order.
inline constexpr std::array<std::string_view, 5> kStageKinds{
    kEngineStage, kTurboStage, kTransmissionStage, kNitroStage, kWeightStage};
// Number keys: carId followed by one of these, in carInfo order.
inline constexpr std::string_view kSpeedKey = "speed";
inline constexpr std::string_view kAccelerationKey = "acceleration";
inline constexpr std::string_view kPowerKey = "power";
inline constexpr std::string_view kNitroKey = "nitro";
inline constexpr std::string_view kMassKey = "mass";

// One percent step: currentValue becomes (upgradeValue / 100 + 1) x currentValue, in single
// precision, truncated towards zero (and kept within 32 bits).
void AddPercent(int32_t& currentValue, int32_t upgradeValue);

// Applies one stage entry to the five numbers (the shop uses it for a newly bought stage).
void ApplyUpgradeStage(CarHelp::CarInfo& carInfo, const UpgradeParameter& stage,
                       UpgradesType upgradeType);

// The installed stage of each kind for carId, in shop order (-1: none, as an absent key).
std::array<int32_t, kStageKinds.size()> InstalledStages(const GameAssets& gameData,
                                                        std::string_view carId);

// Applies stages 0..n of one kind, n being the stored stage of carId + type. An absent key
// counts as -1 (nothing); an index beyond the list applies the whole list.
void AddParameters(std::string_view type, VehicleController& vehicleController,
                   const GameAssets& gameData,
                   const std::vector<UpgradeParameter>& upgradesParameters,
                   UpgradesType upgradeType);

// Menu form: every installed stage of the five kinds, engine to weight.
void LoadCarParameters(VehicleController& vehicleController, const GameAssets& gameData,
                       const AllUpgradeParameters& upgradesParameters, UpgradesType upgradesType);

// Race form: the car's stored numbers, through its race controller's data asset. A number
// without a stored value keeps the template's stock value.
void LoadCarParameters(VehicleController& vehicleController);

// The player car's stored numbers into the opponent; a number without a stored value is the
// player car's own.
void LoadOpponentCarParameters(VehicleController& opponentVehicleController,
                               const VehicleController& playerVehicleController);

// Stores the car's five numbers under its number keys.
void SaveCarParameters(GameAssets& gameData, const VehicleController& vehicleController);

// Raises every number at or below 0 to 1.
void CheckCarParameters(VehicleController& vehicleController);

}  // namespace GameHelp
}  // namespace game
