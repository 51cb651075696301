// The dashboard and launch gauges: needle, shift lights, launch notice, engine speed and
// speed read-out.
#include <cmath>
#include <set>

#include "support/CarFixture.h"

namespace game::testing {
namespace {

using Gauges = CarFixture;

float NeedleZ(const platform::RawImage& n) {
  // Read back in (-180, 180] to compare with signed angles.
  return CarHelp::WrapAngle(n.transform().localEulerAngles().z);
}

TEST_F(Gauges, ShiftLightReadsTheAngleOfThePreviousStep) {
  gm->gameStarted = true;  // the car neither moves nor drives: the speed is ours to set
  car().currentSpeed = 0;
  Frame();
  EXPECT_FALSE(blink->activeSelf());
  car().currentSpeed = 30;  // needle 0: inside the band
  Frame();
  EXPECT_NEAR(NeedleZ(*needle), 0, 1e-3);
  EXPECT_FALSE(blink->activeSelf());  // still the angle of the step before
  Frame();
  EXPECT_TRUE(blink->activeSelf());
  car().currentSpeed = 0;
  Frame();
  EXPECT_TRUE(blink->activeSelf());
  Frame();
  EXPECT_FALSE(blink->activeSelf());
}

// The light shows where an up-shift of the mode counts: in the robotic mode only the release
// band (-20..15 of the band -50..50) shifts.
TEST_F(Gauges, ShiftLightShowsTheBandThatShiftsInTheMode) {
  gm->gameStarted = true;
  struct Case {
    int mode;
    float speed;  // gear top 60: needle 100 - 200 x speed / 60
    bool lit;
  };
  for (const Case c : {Case{GameModes::MANUAL, 42, true}, Case{GameModes::ROBOTIC, 42, false},
                       Case{GameModes::ROBOTIC, 30, true}, Case{GameModes::AUTOMATIC, 42, true}}) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.speed);
    GameModes::setMode(c.mode);
    car().currentSpeed = c.speed;
    Frames(2);  // the light reads the needle of the step before
    EXPECT_EQ(blink->activeSelf(), c.lit);
  }
}

TEST_F(Gauges, NoShiftLightFromTheSixthGearOn) {
  gm->gameStarted = true;
  CarHelp::Gear sixth;
  sixth.maxTransferSpeed = 240;
  car().gears.push_back(sixth);
  car().currentTransmission = 5;
  car().maxTransferSpeed = 240;
  car().currentSpeed = 120;  // needle 0
  Frames(3);
  EXPECT_NEAR(car().currentTacho, 0, 1e-3);
  EXPECT_FALSE(blink->activeSelf());
}

TEST_F(Gauges, StoredAngleIsWrappedWhileTheNeedleKeepsItsTurn) {
  gm->gameStarted = true;
  UIHelp::Dashboard& dash = ui->inGameUI.gameUI.dashboards[0];
  dash.tachometerLimits = {90, 270};  // rests at 270 degrees
  dash.perfectShiftRange = {-100, -80};
  car().currentSpeed = 0;
  Frames(2);
  EXPECT_FLOAT_EQ(car().currentTacho, -90);
  EXPECT_TRUE(blink->activeSelf());  // the band test sees the wrapped angle
  EXPECT_NEAR(needle->transform().localEulerAngles().z, 270, 1e-3);
}

TEST_F(Gauges, NeedleShakesAtTheLimiterWithinMinusTwoToPlusOne) {
  gm->gameStarted = true;
  car().currentSpeed = 60;  // the first gear's top speed: full scale -100
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Frame();
    const float z = NeedleZ(*needle);
    EXPECT_GE(z, -102.0f - 1e-3f);
    EXPECT_LE(z, -99.0f + 1e-3f);
    seen.insert(static_cast<int>(std::lround(z * 10)));
  }
  EXPECT_GT(seen.size(), 5u);
  EXPECT_FLOAT_EQ(car().currentTacho, -100);  // the stored angle does not shake
}

TEST_F(Gauges, NeedleCreepsNearTheTopSpeed) {
  gm->gameStarted = true;
  car().carInfo.MaxSpeed = 50;
  car().currentSpeed = 44.9f;
  Frame();
  EXPECT_FLOAT_EQ(car().estimatedSpeed, 44.9f);
  car().currentSpeed = 45;  // MaxSpeed - 5: from here the needle creeps 10 per second
  Frames(10);
  EXPECT_NEAR(car().estimatedSpeed, 44.9f + 10 * 10 * kStep, 1e-3);
}

TEST_F(Gauges, EngineSpeedIsCappedBelowTheLastGear) {
  gm->gameStarted = true;
  struct Case {
    int gear;
    float speed;
    float expected;
  };
  // At a gear's top speed the formula gives 7280.
  const Case cases[] = {{0, 60, 7000}, {2, 140, 7000}, {4, 220, 5000}, {0, 30, 3640}, {0, 0, 0}};
  for (const Case& c : cases) {
    car().currentTransmission = c.gear;
    car().maxTransferSpeed = static_cast<float>(FiveGears()[c.gear].maxTransferSpeed);
    car().currentSpeed = c.speed;
    Frame();
    EXPECT_NEAR(car().currentRPM, c.expected, 1e-2) << "gear " << c.gear << " speed " << c.speed;
  }
  // A gear whose top speed is 0: needle at rest and no engine speed, not a number.
  car().gears[0].maxTransferSpeed = 0;
  car().currentTransmission = 0;
  car().maxTransferSpeed = 0;
  car().currentSpeed = 10;
  Frame();
  EXPECT_FLOAT_EQ(car().currentTacho, 100);
  EXPECT_FLOAT_EQ(car().currentRPM, 0);
  EXPECT_FLOAT_EQ(car().calculateRPM(10, 0), 0);
  EXPECT_FLOAT_EQ(car().calculateRPM(30, 60), 7);
  EXPECT_FLOAT_EQ(car().calculateRPM(90, 60), 14);
}

TEST_F(Gauges, FinishFreezesTheEngineSpeed) {
  gm->gameStarted = true;
  car().currentSpeed = 30;
  Frame();
  const float rpm = car().currentRPM;
  car().Finish();
  car().currentSpeed = 50;
  Frame();
  EXPECT_FLOAT_EQ(car().currentRPM, rpm);
}

TEST_F(Gauges, SpeedometerShowsTheWholePart) {
  struct Case {
    float speed;
    const char* text;
  };
  for (Case c : {Case{99.9f, "99"}, Case{0.4f, "0"}, Case{187, "187"}}) {
    car().ShowSpeedometerSpeed(c.speed);
    EXPECT_EQ(speedText->text, c.text);
  }
}

TEST_F(Gauges, LaunchGaugeNeedleLightAndNoticeBeforeTheStart) {
  UIHelp::GameUI& screen = ui->inGameUI.gameUI;
  screen.perfectStartRange = {-30, -60};  // perfect -60..-30, good -60..0
  screen.perfectShiftRange = {-30, -60};
  struct Case {
    float speed;  // needle = 100 - 200 * speed / 60
    bool shown;
    const char* text;
  };
  const Case cases[] = {
      {12, false, nullptr},  // 60 degrees
      {42, true, "Nill!"},   // -40: perfect
      {33, true, "Nill"},    // -10: good
      {30, true, "Nill"},    // 0: still good
      {29, false, nullptr},  // 3.3: nothing
  };
  for (const Case& c : cases) {
    car().currentSpeed = c.speed;
    Frame();  // the needle moves
    Frame();  // the notice follows the stored angle of the previous step
    EXPECT_EQ(startPopUp->object().activeSelf(), c.shown) << c.speed;
    if (c.text != nullptr) {
      EXPECT_EQ(startPopUp->text, c.text) << c.speed;
    }
  }
  car().currentSpeed = 42;
  Frames(2);
  EXPECT_TRUE(blink2->activeSelf());
  // Stored from the speed at the start of the step, before the revving loss of 0.2.
  EXPECT_NEAR(car().currentTacho2, 100 - 200 * (car().currentSpeed + 0.2f) / 60, 1e-3);
}

TEST_F(Gauges, LaunchGaugeStopsAtTheGreenLight) {
  car().currentSpeed = 30;
  Frames(2);
  const float launch = car().currentTacho2;
  gm->gameStarted = true;
  car().currentSpeed = 0;
  Frames(2);
  EXPECT_FLOAT_EQ(car().currentTacho2, launch);
  EXPECT_FLOAT_EQ(car().currentTacho, 100);
}

TEST_F(Gauges, PredictedGearFollowsTheSpeedOnlyDuringTheRace) {
  car().currentSpeed = 50;
  car().predictedTransmission = 3;
  Frame();
  EXPECT_EQ(car().predictedTransmission, 3);  // before the start
  gm->gameStarted = true;
  car().currentSpeed = 50;
  Frame();
  EXPECT_EQ(car().predictedTransmission, 0);
}

}  // namespace
}  // namespace game::testing
