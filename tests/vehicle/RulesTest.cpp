// The pure rules of the car: range test, names, modes, drive arithmetic, needle mapping,
// predicted gear and the signed distance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Runtime.h"
#include "race/GameManager.h"
#include "ui/CorrectName.h"
#include "ui/UIManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"

using namespace game;
using platform::Vec2;
using platform::Vec3;

namespace {

// Only the top speed is set and the other fields keep their defaults, so a rule tested with these
// gears must not depend on anything else in the record.
CarHelp::Gear GearTo(int top) {
  CarHelp::Gear gear;
  gear.maxTransferSpeed = top;
  return gear;
}

// The tops rise strictly from gear to gear. The expected indices in the predicted-gear test are
// worked out from these five numbers, so changing one of them moves the bounds there.
std::vector<CarHelp::Gear> FiveGears() {
  std::vector<CarHelp::Gear> gears;
  for (int top : {60, 100, 140, 180, 220}) gears.push_back(GearTo(top));
  return gears;
}

TEST(IsBetween, BoundsIncludedInEitherOrder) {
  struct Case {
    float value, a, b;
    bool expected;
  };
  // The bounds come in both orders and with negative numbers: -30 lies on the edge of -30 to -60
  // and counts, while -20 lies above both and does not. Equal bounds leave a range of one value,
  // which still contains itself.
  const Case cases[] = {
      {5, 10, 0, true},      {5, 0, 10, true},       {10, 0, 10, true},
      {0, 0, 10, true},      {10.5f, 0, 10, false},  {-0.1f, 10, 0, false},
      {-30, -30, -60, true}, {-20, -30, -60, false}, {3, 3, 3, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameHelp::IsBetween(c.value, c.a, c.b), c.expected)
        << c.value << " in " << c.a << ", " << c.b;
  }
}

// The suffix is removed wherever it stands, not just at the end, so "A(Clone)B" closes up to "AB".
// A piece without its closing bracket is no suffix and stays.
TEST(CorrectName, RemovesEveryCopySuffixAndKeepsOtherNames) {
  EXPECT_EQ(GameHelp::CorrectName("UI Manager(Clone)"), "UI Manager");
  EXPECT_EQ(GameHelp::CorrectName("UI Manager(Clone)(Clone)"), "UI Manager");
  EXPECT_EQ(GameHelp::CorrectName("A(Clone)B"), "AB");
  EXPECT_EQ(GameHelp::CorrectName("UI Manager"), "UI Manager");
  EXPECT_EQ(GameHelp::CorrectName("(Clone"), "(Clone");
  EXPECT_EQ(GameHelp::CorrectName(""), "");
}

// The mode is static state shared by the whole test program, so the first getMode check holds only
// while no earlier test leaves another mode behind.
TEST(GameModes, StartsInManualAndStoresTheChosenMode) {
  EXPECT_EQ(GameModes::MANUAL, 1);
  EXPECT_EQ(GameModes::ROBOTIC, 2);
  EXPECT_EQ(GameModes::AUTOMATIC, 3);
  EXPECT_EQ(GameModes::getMode(), GameModes::MANUAL);
  GameModes::setMode(GameModes::AUTOMATIC);
  EXPECT_EQ(GameModes::selectedMode, 3);
  EXPECT_EQ(GameModes::getMode(), 3);
  // Puts the starting mode back, because the static value outlives this test.
  GameModes::setMode(GameModes::MANUAL);
}

TEST(DragRaceEvent, CallsListenersInOrder) {
  GameHelp::DragRaceEvent event;
  std::vector<int> calls;
  event.AddListener([&] { calls.push_back(1); });
  event.AddListener([&] { calls.push_back(2); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// The gain is the acceleration's share (100 gives 0.5) plus ten times the whole-number quotient of
// power and mass, all divided by gear index plus one. For 2199 over 1100 the quotient is 1, giving
// 10 + 0.5 = 10.5.
TEST(SpeedGainBase, PowerCountsOnlyInWholeMultiplesOfTheMass) {
  struct Case {
    int32_t acceleration, power, mass, gear;
    float expected;
  };
  const Case cases[] = {
      {100, 100, 1100, 0, 0.5f},    // default car: no power term
      {100, 100, 1100, 1, 0.25f},   // second gear halves it
      {100, 2200, 1100, 0, 20.5f},  // 2200 div 1100 = 2 -> 20
      {100, 2199, 1100, 0, 10.5f},  // truncated, not rounded
      {0, 100, 1100, 4, 0.0f},
  };
  for (const Case& c : cases) {
    CarHelp::CarInfo info;
    info.Acceleration = c.acceleration;
    info.Power = c.power;
    info.Mass = c.mass;
    EXPECT_FLOAT_EQ(CarHelp::SpeedGainBase(info, c.gear), c.expected)
        << c.acceleration << " " << c.power << "/" << c.mass << " gear " << c.gear;
  }
}

TEST(SpeedGainBase, UncheckedNumbersAtOrBelowZeroCountAsOne) {
  // A mass of 0 would divide by zero; the numbers count as the parameter check leaves them.
  CarHelp::CarInfo info;
  // The acceleration stays at its default, which supplies the 0.5 in each sum below. With the mass
  // counted as 1 the quotient is 100, hence the 1000.
  info.Power = 100;
  info.Mass = 0;
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainBase(info, 0), 0.5f + 1000.0f);
  info.Mass = -5;
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainBase(info, 0), 0.5f + 1000.0f);
  // The mass is still -5 here, so both numbers count as 1: 1 div 1 = 1, times ten gives the 10.
  info.Power = 0;
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainBase(info, 0), 0.5f + 10.0f);
}

// Without nitro the base gain is multiplied by 1 in first gear and by 2.5 in the two gears after
// it, so second gives 0.25 x 2.5 = 0.625 against 0.5 in first. Nitro uses a factor of 4 in place
// of these, not on top of them: second gear gives 0.25 x 4 = 1.0.
TEST(SpeedGainPerStep, SecondGearOutpullsFirstWithoutNitroAndEachGearTheNextOnNitro) {
  CarHelp::CarInfo info;  // base 0.5 in first gear
  info.Acceleration = 100;
  info.Power = 100;
  info.Mass = 1100;
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainPerStep(info, 0, false), 0.5f);
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainPerStep(info, 1, false), 0.625f);
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainPerStep(info, 2, false), 2.5f * 0.5f / 3.0f);
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainPerStep(info, 0, true), 2.0f);
  EXPECT_FLOAT_EQ(CarHelp::SpeedGainPerStep(info, 1, true), 1.0f);
}

// The second limit is the rest position and the first is full scale, so the angle falls as the
// speed rises. At 75 of 100 it is 100 - 200 x 0.75 = -50.
TEST(NeedleAngle, MapsTheSpeedWithinTheGearOntoTheLimits) {
  const Vec2 limits{-100, 100};
  struct Case {
    float speed, top, expected;
  };
  const Case cases[] = {
      {0, 100, 100},    {50, 100, 0},     {75, 100, -50},
      {100, 100, -100}, {150, 100, -100},  // beyond the gear's end the needle stays at full scale
      {-10, 100, 100},                     // below rest it stays at rest
      {30, 0, 100},                        // a gear whose top speed is 0 rests
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CarHelp::NeedleAngle(c.speed, c.top, limits), c.expected)
        << c.speed << " of " << c.top;
  }
  // NaN fails every ordered comparison, so bounds checks alone could let it through to the needle.
  // The expected result is the rest angle.
  EXPECT_FLOAT_EQ(CarHelp::NeedleAngle(std::numeric_limits<float>::quiet_NaN(), 100, limits), 100);
}

TEST(NeedleAngle, WrapAppliesOnlyAboveHalfATurn) {
  // Limits reaching past 180 degrees produce unwrapped angles; the wrap is a separate step.
  const Vec2 limits{90, 270};
  EXPECT_FLOAT_EQ(CarHelp::NeedleAngle(0, 100, limits), 270);
  // A full turn is taken off, 270 - 360 = -90, while exactly 180 is left alone.
  EXPECT_FLOAT_EQ(CarHelp::WrapAngle(270), -90);
  EXPECT_FLOAT_EQ(CarHelp::WrapAngle(180), 180);
  EXPECT_FLOAT_EQ(CarHelp::WrapAngle(-170), -170);
}

// A speed below the first top predicts gear 0, one strictly between two later neighbouring tops
// predicts the lower one's index, and one above the last top predicts the last gear. So 150,
// between 140 and 180, gives 2.
TEST(PredictedTransmission, FollowsTheSpeedAndKeepsTheValueBetweenRules) {
  const auto gears = FiveGears();
  struct Case {
    float speed;
    int before, expected;
  };
  const Case cases[] = {
      {50, 3, 0},  {80, 3, 3},  // between 60 and 100 no rule matches
      {120, 0, 1}, {150, 0, 2}, {200, 0, 3},
      {230, 0, 4}, {60, 2, 2},  // exactly on a top speed: no rule
      {220, 1, 1},
  };
  for (const Case& c : cases) {
    // The function writes through this reference and leaves it untouched when no rule matches, so
    // it has to be seeded with the earlier prediction. That is how 80 keeps its 3.
    int predicted = c.before;
    CarHelp::CalculatePredictedTransmission(gears, c.speed, predicted);
    EXPECT_EQ(predicted, c.expected) << "speed " << c.speed;
  }
  // 100 is above the single top of 60, so the first rule does not match and the 7 stays. An empty
  // list must leave it alone too.
  int single = 7;
  CarHelp::CalculatePredictedTransmission({GearTo(60)}, 100, single);
  EXPECT_EQ(single, 7);  // one gear: only the first rule exists
  CarHelp::CalculatePredictedTransmission({}, 100, single);
  EXPECT_EQ(single, 7);
}

// The values do not rise steadily, since 4 gives 2.5 after the 3.0 of 3, so a formula cannot stand
// in for the table. Numbers on either side of 1 to 6 give 0.
TEST(SpeedAdditionalValue, TableAndZeroOtherwise) {
  const std::pair<int, float> table[] = {{1, 1.1f}, {2, 1.9f}, {3, 3.0f}, {4, 2.5f}, {5, 3.2f},
                                         {6, 3.8f}, {0, 0.0f}, {7, 0.0f}, {-1, 0.0f}};
  for (auto [gear, value] : table) {
    EXPECT_FLOAT_EQ(CarHelp::CalculateSpeedAdditionalValue(gear), value) << gear;
  }
}

TEST(TransferValues, CopyTheGearsTopSpeed) {
  float top = 0;
  CarHelp::CalculateTransferValues(GearTo(140), top);
  EXPECT_FLOAT_EQ(top, 140);
}

// Transforms and components need a live scene. Index 0 is the scene added just before, and it must
// be loaded before scene() is used.
struct SceneFixture : ::testing::Test {
  platform::Runtime rt;
  void SetUp() override {
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  platform::Scene& scene() { return rt.activeScene(); }
};

// The result is the offset projected onto the car's forward axis, not the straight-line length.
// The point (3, 0, 14) is 5 away from the car, but only 4 of that lies ahead.
TEST_F(SceneFixture, DistanceIsSignedAlongTheForwardAxis) {
  auto& car = scene().CreateObject("car");
  car.transform().SetPosition({0, 0, 10});
  EXPECT_NEAR(CarHelp::Distance(car.transform(), {0, 0, 25}), 15, 1e-4);
  EXPECT_NEAR(CarHelp::Distance(car.transform(), {0, 0, 4}), -6, 1e-4);
  EXPECT_NEAR(CarHelp::Distance(car.transform(), {3, 0, 14}), 4, 1e-4);
  car.transform().SetEulerAngles({0, 90, 0});  // now facing +x
  EXPECT_NEAR(CarHelp::Distance(car.transform(), {5, 0, 10}), 5, 1e-4);
  // A point straight above: 0, not a number that poisons the race's measurements.
  const float above = CarHelp::Distance(car.transform(), {0, 7, 10});
  EXPECT_FALSE(std::isnan(above));
  EXPECT_NEAR(above, 0, 1e-4);
}

// GetArrowAngle takes the gear's top speed first and the current speed second, the reverse of
// NeedleAngle.
TEST_F(SceneFixture, ArrowAngleUsesTheCurrentDashboardAndWraps) {
  auto& holderObject = scene().CreateObject("UI Manager");
  auto& holder = holderObject.AddComponent<UIManager>();
  auto& gm = scene().CreateObject("race").AddComponent<GameManager>();
  // Without the holder the default layout applies.
  EXPECT_FLOAT_EQ(CarHelp::GetArrowAngle(100, 50, gm), 0);
  gm.UIManager = &holder;
  UIHelp::Dashboard second;
  second.tachometerLimits = {90, 270};
  // The list already holds a default dashboard, so this one lands at index 1, the index selected
  // next.
  holder.inGameUI.gameUI.dashboards.push_back(second);
  holder.currentDashboard = 1;
  EXPECT_FLOAT_EQ(CarHelp::GetArrowAngle(100, 0, gm), -90);   // 270 wrapped
  EXPECT_FLOAT_EQ(CarHelp::GetArrowAngle(100, 100, gm), 90);  // full scale
  EXPECT_FLOAT_EQ(CarHelp::GetArrowAngle(0, 100, gm), -90);   // top speed 0 rests
}

}  // namespace
