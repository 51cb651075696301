#include "app/scenes/GameAssetsSetup.h"

#include <memory>
#include <string>

namespace app {

game::GameAssets& RegisterGameAssets(platform::Runtime& runtime, const GameContent& content) {
  auto assets = std::make_unique<game::GameAssets>();
  game::GameAssets& ref = *assets;
  const GameData& d = content.data;
  // The car lists get their templates from the scene assembly (they hold the template
  // objects); the tables are plain values.
  ref.carsList = d.cars;
  ref.opponentCarsList = d.opponentCars;
  ref.scoreValues = d.scoreValues;
  ref.moneyValues = d.moneyValues;
  ref.levels = d.levels;
  ref.randomOpponents = d.randomOpponents;
  runtime.AddResource(std::string(game::GameAssets::kResourceName), std::move(assets));
  return ref;
}

}  // namespace app
