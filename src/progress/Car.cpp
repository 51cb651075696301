/*
 * Default-constructs the car record and passes its vehicle controller, price, level, name and
 * avatar to a field visitor by name.
 */
#include "progress/GameHelpRecords.h"
#include "vehicle/VehicleController.h"

namespace game::GameHelp {

Car::Car() = default;

void Car::Describe(platform::Fields f) {
  f("vehicleController", vehicleController)("price", price)("level", level)("name", name)("avatar",
                                                                                          avatar);
}

}  // namespace game::GameHelp
