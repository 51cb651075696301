/*
 * Works out a car's numbers on a temporary controller and saves them, so the template shared
 * through the car list is not altered.
 */
#include "app/scenes/GarageNumbers.h"

#include "progress/GameHelpParameters.h"
#include "vehicle/VehicleController.h"

namespace app {

void StoreGarageNumbers(game::GameAssets& assets, const GameContent& content, int carIndex) {
  if (carIndex < 0 || static_cast<size_t>(carIndex) >= assets.carsList.size()) return;
  const game::VehicleController* stock =
      assets.carsList[static_cast<size_t>(carIndex)].vehicleController.Get();
  if (stock == nullptr) return;
  // The garage's copy of the car: stock numbers with every installed stage applied.
  game::VehicleController garageCar(*stock);
  // Load, check and save work on the same copy in this order; saving before the check would store
  // numbers it had not yet corrected.
  game::GameHelp::LoadCarParameters(garageCar, assets, content.data.upgradeParameters,
                                    content.data.upgradesType);
  game::GameHelp::CheckCarParameters(garageCar);
  game::GameHelp::SaveCarParameters(assets, garageCar);
}

}  // namespace app
