/*
 * Fills one GameAssets object from the content's tables and hands it to the runtime. The car lists
 * are copied first; BuildTemplates then pairs each copy with its vehicle sources by index and
 * points the entries at the built controllers, so the content itself stays unchanged.
 */
#include "app/scenes/GameAssetsSetup.h"

#include <memory>
#include <string>

#include "app/scenes/VehicleTemplate.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

void BuildTemplates(platform::Runtime& runtime, const std::vector<VehicleSource>& sources,
                    std::vector<game::GameHelp::Car>& cars, std::vector<std::string>& warnings) {
  // Stops at the shorter list: with 3 sources and 5 cars, entries 3 and 4 keep the controller
  // value they were copied with.
  for (size_t i = 0; i < sources.size() && i < cars.size(); ++i) {
    platform::SceneObject& root = BuildVehicleTemplate(
        runtime, sources[i].json, std::string(kGameFile), sources[i].path, warnings);
    cars[i].vehicleController = root.GetComponent<game::VehicleController>();
  }
}

}  // namespace

game::GameAssets& RegisterGameAssets(platform::Runtime& runtime, const GameContent& content,
                                     std::vector<std::string>& warnings) {
  auto assets = std::make_unique<game::GameAssets>();
  // Taken while the pointer still owns the object, since the move into the runtime below leaves it
  // empty.
  game::GameAssets& ref = *assets;
  const GameData& d = content.data;
  // Each car-list entry points at its template, built into the runtime's template store.
  ref.carsList = d.cars;
  ref.opponentCarsList = d.opponentCars;
  BuildTemplates(runtime, content.carVehicles, ref.carsList, warnings);
  BuildTemplates(runtime, content.opponentVehicles, ref.opponentCarsList, warnings);
  ref.scoreValues = d.scoreValues;
  ref.moneyValues = d.moneyValues;
  ref.levels = d.levels;
  ref.randomOpponents = d.randomOpponents;
  runtime.AddResource(std::string(game::GameAssets::kResourceName), std::move(assets));
  return ref;
}

}  // namespace app
