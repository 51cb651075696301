/*
 * Follows a car's five numbers from upgrade stages to the race. In the menu form, installed stage
 * numbers select entries from the upgrade lists, which change the car by percent or by value. The
 * results are stored under keys made from the car's id, and the race form reads them back for the
 * player and gives the opponent the same numbers. The tests also cover rounding, limits, absent
 * keys and missing links between car, manager and asset.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "progress/GameAssets.h"
#include "progress/GameHelpParameters.h"
#include "race/GameManager.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

using GameHelp::UpgradeParameter;
using GameHelp::UpgradesType;
using CarInfo = CarHelp::CarInfo;

constexpr int32_t kTop = std::numeric_limits<int32_t>::max();

CarInfo Numbers(int32_t speed, int32_t accel, int32_t power, int32_t nitro, int32_t mass) {
  return CarInfo{speed, accel, power, nitro, mass};
}

bool Same(const CarInfo& a, const CarInfo& b) {
  return a.MaxSpeed == b.MaxSpeed && a.Acceleration == b.Acceleration && a.Power == b.Power &&
         a.nitroTime == b.nitroTime && a.Mass == b.Mass;
}

// Prints the numbers in the argument order of Numbers, so a failure message can be held directly
// against the expected row.
std::string Show(const CarInfo& c) {
  return std::to_string(c.MaxSpeed) + "," + std::to_string(c.Acceleration) + "," +
         std::to_string(c.Power) + "," + std::to_string(c.nitroTime) + "," + std::to_string(c.Mass);
}

TEST(GameHelpParameters, AddPercentTruncatesASinglePrecisionProduct) {
  struct Case {
    int32_t value, percent, want;
  };
  // 250 with 5% is 262.5 and truncates to 262. 225 with 4% would be 234 on paper, but the
  // single-precision product falls just short, so 233 is expected. -200% turns 100 into -100, and
  // doubling the largest value stops at the limit instead of wrapping.
  const Case cases[] = {
      {250, 5, 262},           {262, 5, 275},     {225, 4, 233},
      {1100, -1, 1089},        {3, 10, 3},        {0, 50, 0},
      {-100, 10, -110},        {100, -200, -100}, {kTop, 100, kTop},
      {-kTop, 100, -kTop - 1},
  };
  for (const auto& c : cases) {
    int32_t v = c.value;
    GameHelp::AddPercent(v, c.percent);
    EXPECT_EQ(v, c.want) << c.value << " with " << c.percent << "%";
  }
}

// One stage list for all five kinds: stage 0 and stage 1 of every kind are the same entry.
GameHelp::AllUpgradeParameters Stages(UpgradeParameter s) {
  // The lists hold two equal entries, so applying stage 1 after stage 0 shows as the same change
  // made twice.
  GameHelp::AllUpgradeParameters all;
  for (auto* list : {&all.engineUpgrades, &all.turboUpgrades, &all.transmissionUpgrades,
                     &all.nitroUpgrades, &all.weightUpgrades})
    *list = {s, s};
  return all;
}

// Sets the other additions to 0 because a default entry changes all five numbers; only the speed
// is left to move.
UpgradeParameter SpeedStage(int32_t speed) {
  UpgradeParameter p;
  p.addSpeedValue = speed;
  p.addAccelerationValue = 0;
  p.addPowerValue = 0;
  p.addNitroValue = 0;
  p.addMassValue = 0;
  return p;
}

TEST(GameHelpParameters, MenuFormAppliesEveryInstalledStageInTurn) {
  struct Case {
    const char* what;
    int32_t engineStage;  // -2: no key at all
    UpgradeParameter stage;
    UpgradesType type;
    CarInfo want;
  };
  const UpgradeParameter defaults;  // 1, 1, 1, 10, -1
  // Default entries by percent take 250 to 252 (252.5) and leave nitro at 3 (3.3); by value nitro
  // becomes 13. Stage 1 applies entries 0 and 1 in turn: 250 becomes 262, then 275. Truncating
  // after each step matters, since the next one starts from the whole number. Stage 9 runs off a
  // list of two and gives the same 275.
  const Case cases[] = {
      {"no key", -2, defaults, UpgradesType::AddPercent, Numbers(250, 100, 100, 3, 1100)},
      {"stage -1", -1, defaults, UpgradesType::AddPercent, Numbers(250, 100, 100, 3, 1100)},
      {"stage 0 by percent", 0, defaults, UpgradesType::AddPercent,
       Numbers(252, 101, 101, 3, 1089)},
      {"stage 0 by value", 0, defaults, UpgradesType::AddValue, Numbers(251, 101, 101, 13, 1099)},
      {"stages compound", 1, SpeedStage(5), UpgradesType::AddPercent,
       Numbers(275, 100, 100, 3, 1100)},
      {"index beyond the list applies the whole list", 9, SpeedStage(5), UpgradesType::AddPercent,
       Numbers(275, 100, 100, 3, 1100)},
  };
  for (const auto& c : cases) {
    GameAssets data;
    auto& upgrades = data.valuesToSave.installedUpgrades;
    if (c.engineStage != -2) upgrades.Set("policeengineStage", c.engineStage);
    // The other four kinds are marked as not installed, so each difference in the result comes
    // from the engine stage.
    for (const char* kind : {"turboStage", "transmissionStage", "nitroStage", "weightStage"})
      upgrades.Set(std::string("police") + kind, -1);
    VehicleController car;
    car.carId = "police";
    GameHelp::LoadCarParameters(car, data, Stages(c.stage), c.type);
    EXPECT_TRUE(Same(car.carInfo, c.want)) << c.what << ": " << Show(car.carInfo);
  }
}

TEST(GameHelpParameters, KindsApplyFromEngineToWeightAndOnlyTheirOwnStage) {
  GameAssets data;
  auto& upgrades = data.valuesToSave.installedUpgrades;
  upgrades.Set("policeweightStage", 0);
  upgrades.Set("policeengineStage", 0);
  // Stage keys begin with the car id, so this one belongs to a different car. The police car has
  // no turbo key, and the two 50% entries below must stay unused.
  upgrades.Set("otherturboStage", 3);
  GameHelp::AllUpgradeParameters all;
  all.engineUpgrades = {SpeedStage(10)};
  all.weightUpgrades = {SpeedStage(-10)};
  all.turboUpgrades = {SpeedStage(50), SpeedStage(50)};
  VehicleController car;
  car.carId = "police";
  // Replaces the stock 250 so that the traced numbers below start from 225.
  car.carInfo.MaxSpeed = 225;
  GameHelp::LoadCarParameters(car, data, all, UpgradesType::AddPercent);
  // Engine first: 225 x 1.1 = 247 (247.49), then weight: 247 x 0.9 = 222 (222.3).
  EXPECT_EQ(car.carInfo.MaxSpeed, 222);
}

TEST(GameHelpParameters, CheckLiftsNumbersAtOrBelowZeroToOne) {
  VehicleController car;
  // Covers zero, a negative number, positive ones and the smallest 32-bit value, which has no
  // positive counterpart to flip to.
  car.carInfo = Numbers(0, -5, 7, 3, -2147483647 - 1);
  UpgradeParameter big = SpeedStage(0);
  big.addNitroValue = -100;
  GameHelp::ApplyUpgradeStage(car.carInfo, big, UpgradesType::AddValue);
  // Applying a stage sets no lower bound of its own: 3 - 100 stays at -97 until the check runs.
  EXPECT_EQ(car.carInfo.nitroTime, -97);
  GameHelp::CheckCarParameters(car);
  // The check raises only what is at or below zero. Power 7 is kept, while the other four become
  // 1.
  EXPECT_TRUE(Same(car.carInfo, Numbers(1, 1, 7, 1, 1))) << Show(car.carInfo);
}

// Wires up a race without a scene: both cars point at the manager and the manager points at the
// asset. All of them are fixture members, so these plain pointers stay valid for the whole test.
struct RaceCars : ::testing::Test {
  GameAssets data;
  GameManager manager;
  VehicleController player;
  VehicleController opponent;
  void SetUp() override {
    manager.gameAssets = &data;
    player.gameManager = &manager;
    opponent.gameManager = &manager;
    player.carId = "police";
    opponent.carId = "taxi";
    // These differ from the player's stock numbers, so a copy from the player is visible in the
    // opponent.
    opponent.carInfo = Numbers(200, 90, 80, 2, 1300);
  }
};

TEST_F(RaceCars, StoredNumbersReachThePlayerAndTheOpponent) {
  VehicleController garage;
  garage.carId = "police";
  garage.carInfo = Numbers(275, 104, 99, 13, 1089);
  data.valuesToSave.installedUpgrades.Set("policespeed", 1);  // replaced in place
  GameHelp::SaveCarParameters(data, garage);
  const auto& entries = data.valuesToSave.installedUpgrades.Entries();
  // Five numbers make five entries: policespeed was already there and keeps its first place, and
  // the other four are appended, mass last.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0], (GameAssets::UpgradesDictionary::Entry{"policespeed", 275}));
  EXPECT_EQ(entries[4], (GameAssets::UpgradesDictionary::Entry{"policemass", 1089}));

  GameHelp::LoadCarParameters(player);
  EXPECT_TRUE(Same(player.carInfo, garage.carInfo)) << Show(player.carInfo);
  GameHelp::LoadOpponentCarParameters(opponent, player);
  EXPECT_TRUE(Same(opponent.carInfo, garage.carInfo)) << Show(opponent.carInfo);
}

TEST_F(RaceCars, AbsentNumbersKeepTheStockValues) {
  data.valuesToSave.installedUpgrades.Set("policespeed", 300);
  data.valuesToSave.installedUpgrades.Set("taxispeed", 1);  // the opponent's own keys are not read
  GameHelp::LoadCarParameters(player);
  // Only the speed has a stored value, so 300 replaces 250 and the other four numbers stay as the
  // car had them.
  EXPECT_TRUE(Same(player.carInfo, Numbers(300, 100, 100, 3, 1100))) << Show(player.carInfo);
  GameHelp::LoadOpponentCarParameters(opponent, player);
  // The opponent matches the player's 300, not the 1 stored under its own id.
  EXPECT_TRUE(Same(opponent.carInfo, player.carInfo)) << Show(opponent.carInfo);
}

TEST_F(RaceCars, WithoutARaceControllerOrAssetNothingChanges) {
  data.valuesToSave.installedUpgrades.Set("policespeed", 300);
  manager.gameAssets = nullptr;
  GameHelp::LoadCarParameters(player);
  EXPECT_EQ(player.carInfo.MaxSpeed, 250);
  // The asset is linked again before the next link is cut, so each missing pointer is tried on its
  // own.
  manager.gameAssets = &data;
  player.gameManager = nullptr;
  GameHelp::LoadCarParameters(player);
  GameHelp::LoadOpponentCarParameters(opponent, player);
  EXPECT_EQ(player.carInfo.MaxSpeed, 250);
  // The opponent still has its manager here; it is the player's missing one that leaves the
  // opponent at 200.
  EXPECT_EQ(opponent.carInfo.MaxSpeed, 200);
}

}  // namespace
}  // namespace game
