#pragma once
// The numbers a race is started with, as the garage stores them before the race: the car's
// stock numbers with every installed stage applied, raised to at least 1, stored under the
// car's number keys of the progress record.
#include "app/content/GameContent.h"
#include "progress/GameAssets.h"

namespace app {

// Does nothing for an index outside the car list or a car without a template.
void StoreGarageNumbers(game::GameAssets& assets, const GameContent& content, int carIndex);

}  // namespace app
