#pragma once
// The editor tables of the game-wide data: car-list entries, award amounts, level bands,
// upgrade stages and stored camera poses. They sit in GameHelp, which the vehicle code
// extends with its own members.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Texture.h"

namespace game {

class VehicleController;

namespace GameHelp {

// One entry of a car list: the car template and what it costs.
struct Car {
  platform::Handle<VehicleController> vehicleController;
  int32_t price = 100;
  int32_t level = 1;
  std::string name;
  platform::Handle<platform::Texture> avatar;  // the garage picture

  // Out of line: the handle needs the complete car type, which this header does not include.
  Car();

  void Describe(platform::Fields f);
};

// Award amounts per race event (one table for score, one for money).
struct ScoreAndMoneyValues {
  int32_t winRace = 0;
  int32_t loseRace = 0;
  int32_t perfectStart = 0;
  int32_t goodStart = 0;
  int32_t perfectShift = 0;
  int32_t distanceBonus = 0;

  void Describe(platform::Fields f) {
    f("winRace", winRace)("loseRace", loseRace)("perfectStart", perfectStart)(
        "goodStart", goodStart)("perfectShift", perfectShift)("distanceBonus", distanceBonus);
  }
};

// One player level: its score band, x the lower and y the upper bound.
struct LevelFramework {
  platform::Vec2 limits;

  void Describe(platform::Fields f) { f("limits", limits); }
};

// One stage of one upgrade kind. The five amounts are percentages or plain values,
// depending on the UpgradesType in force.
struct UpgradeParameter {
  int32_t price = 500;
  int32_t level = 1;
  int32_t addSpeedValue = 1;
  int32_t addAccelerationValue = 1;
  int32_t addPowerValue = 1;
  int32_t addNitroValue = 10;
  int32_t addMassValue = -1;
  bool purchased = false;

  void Describe(platform::Fields f) {
    f("price", price)("level", level)("addSpeedValue", addSpeedValue)(
        "addAccelerationValue", addAccelerationValue)("addPowerValue", addPowerValue)(
        "addNitroValue", addNitroValue)("addMassValue", addMassValue)("purchased", purchased);
  }
};

// The stage lists of the five upgrade kinds, each from stage 0 upwards.
struct AllUpgradeParameters {
  std::vector<UpgradeParameter> engineUpgrades;
  std::vector<UpgradeParameter> turboUpgrades;
  std::vector<UpgradeParameter> transmissionUpgrades;
  std::vector<UpgradeParameter> nitroUpgrades;
  std::vector<UpgradeParameter> weightUpgrades;

  void Describe(platform::Fields f) {
    f("engineUpgrades", engineUpgrades)("turboUpgrades", turboUpgrades)(
        "transmissionUpgrades", transmissionUpgrades)("nitroUpgrades", nitroUpgrades)(
        "weightUpgrades", weightUpgrades);
  }
};

enum class UpgradesType : int32_t { AddPercent = 0, AddValue = 1 };

inline std::span<const platform::EnumName> EnumNames(UpgradesType) {
  static constexpr std::array<platform::EnumName, 2> kNames{{
      {"AddPercent", 0},
      {"AddValue", 1},
  }};
  return kNames;
}

// A stored camera pose for the menu's camera moves.
struct CameraPosition {
  platform::Vec3 position;
  platform::Quat rotation;

  void Describe(platform::Fields f) { f("position", position)("rotation", rotation); }
};

}  // namespace GameHelp
}  // namespace game
