// The physics step of a car: speed per step, clamp, movement, launch revving, gearbox modes,
// nitro and the opponent's own decisions.
#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/CarFixture.h"
#include "vehicle/CarShowroom.h"

namespace game::testing {
namespace {

using DriveModel = CarFixture;

TEST_F(DriveModel, SpeedGainIsPerStepWhateverTheStepLength) {
  StartRace();
  for (float dt : {0.02f, 0.005f, 0.05f}) {
    rt.time().SetFixedDeltaTime(dt);
    car().currentSpeed = 10;
    Frames(10, dt);
    EXPECT_NEAR(car().currentSpeed, 15, 1e-4) << "step " << dt;  // 0.5 per step in first gear
  }
}

TEST_F(DriveModel, SpeedChangeOfOneStep) {
  StartRace();
  struct Case {
    const char* what;
    int gear;
    float speed;
    bool nitro;
    float expected;
  };
  const Case cases[] = {
      {"first gear climbs by the base", 0, 10, false, 10.5f},
      {"first gear holds at its top speed", 0, 59.8f, false, 60},
      {"second gear climbs by 2.5 x base / 2", 1, 70, false, 70.625f},
      {"nitro climbs by 4 x base", 1, 70, true, 71},
      {"nitro above the top speed falls by 4 x base", 1, 101, true, 100},
      {"above the top speed after a down-shift the car bleeds", 2, 150, false, 149.37f},
  };
  for (const Case& c : cases) {
    car().currentTransmission = c.gear;
    car().maxTransferSpeed = static_cast<float>(FiveGears()[c.gear].maxTransferSpeed);
    car().currentSpeed = c.speed;
    car().isNitro = c.nitro;
    car().currentNitro = 3;
    Frame();
    EXPECT_NEAR(car().currentSpeed, c.expected, 1e-4) << c.what;
  }
}

TEST_F(DriveModel, DownShiftBleedsToTheGearsTopSpeedAndHoldsThere) {
  StartRace();
  car().currentTransmission = 3;
  car().maxTransferSpeed = 180;
  car().currentSpeed = 141.3f;
  car().PreviousTransmission();
  EXPECT_EQ(car().currentTransmission, 2);
  EXPECT_FLOAT_EQ(car().maxTransferSpeed, 140);
  Frame();
  EXPECT_NEAR(car().currentSpeed, 140.67f, 1e-3);
  Frame();
  EXPECT_NEAR(car().currentSpeed, 140.04f, 1e-3);
  Frame();
  EXPECT_NEAR(car().currentSpeed, 139.41f, 1e-3);
  Frames(5);  // at or below the top speed it climbs back to it, not past it
  EXPECT_FLOAT_EQ(car().currentSpeed, 140);
}

TEST_F(DriveModel, SpeedAboveTheTopSpeedIsCutBeforeTheCarMoves) {
  StartRace();
  car().carInfo.MaxSpeed = 100;
  car().currentTransmission = 4;
  car().maxTransferSpeed = 220;
  car().currentSpeed = 130;  // pushed past MaxSpeed (for instance by nitro)
  const float z = Z(car());
  Frame();
  // Moved with 100, then Driving added its step on top for the next clamp.
  EXPECT_NEAR(Z(car()) - z, 100 * 0.3f * kStep, 1e-4);
  EXPECT_GT(car().currentSpeed, 100);
}

TEST_F(DriveModel, ASpeedThatIsNotANumberComesBackToZero) {
  StartRace();
  car().currentSpeed = std::numeric_limits<float>::quiet_NaN();
  Frame();
  EXPECT_FALSE(std::isnan(car().currentSpeed));
  EXPECT_FALSE(std::isnan(car().currentTacho));
  EXPECT_FALSE(std::isnan(car().currentRPM));
  EXPECT_NEAR(car().currentSpeed, 0.5f, 1e-5);
}

TEST_F(DriveModel, PlayerAndOpponentCoverDifferentDistancesPerSpeed) {
  CarParts opponent = MakeCar("opponent", true);
  Frame();  // its start-up
  StartRace();
  opponent.car->startDriving = true;
  car().currentSpeed = 50;
  opponent.car->currentSpeed = 50;
  const float zp = Z(car());
  const float zo = Z(*opponent.car);
  Frame();
  EXPECT_NEAR(Z(car()) - zp, 50 * 0.3f * kStep, 1e-5);
  EXPECT_NEAR(Z(*opponent.car) - zo, 50 * 0.25f * kStep, 1e-5);
}

TEST_F(DriveModel, LaunchRevvingBeforeTheStart) {
  car().currentTransmission = 2;
  gm->pressGas2 = true;
  const float z = Z(car());
  Frames(100);  // 2 s of launch gas from rest
  EXPECT_NEAR(car().currentSpeed, 50, 1e-3);
  EXPECT_EQ(car().currentTransmission, 0);
  Frames(100);  // held on: stops at the first gear's top speed
  EXPECT_FLOAT_EQ(car().currentSpeed, 60);
  gm->pressGas2 = false;
  Frames(50);
  EXPECT_NEAR(car().currentSpeed, 50, 1e-3);  // 10 per second
  Frames(400);
  EXPECT_FLOAT_EQ(car().currentSpeed, 0);
  EXPECT_FLOAT_EQ(Z(car()), z);  // the car never moved
}

TEST_F(DriveModel, LaunchMovesTheCarOnlyAfterAPerfectOrGoodStart) {
  gm->gameStarted = true;
  car().currentSpeed = 40;
  const float z = Z(car());
  Frame();
  EXPECT_FLOAT_EQ(Z(car()), z);
  EXPECT_FLOAT_EQ(car().currentSpeed, 40);  // the race controller owns the launch speed
  gm->playerGoodStart = true;
  Frame();
  EXPECT_NEAR(Z(car()) - z, 40 * 0.3f * kStep, 1e-5);
  EXPECT_FLOAT_EQ(car().currentSpeed, 40);
}

TEST_F(DriveModel, PauseStopsTheModeDispatch) {
  StartRace();
  car().currentSpeed = 10;
  gm->pause = true;
  Frame();
  EXPECT_FLOAT_EQ(car().currentSpeed, 10);
}

TEST_F(DriveModel, RoboticDrivesWithGasAndTheReleaseStepNeitherDrivesNorCoasts) {
  GameModes::setMode(GameModes::ROBOTIC);
  StartRace();
  car().currentSpeed = 10;  // needle near rest: far from the release band
  Frame();
  EXPECT_FLOAT_EQ(car().currentSpeed, 10 - 5 * kStep);  // no gas, no latch: coasting
  gm->pressGas = true;
  car().currentSpeed = 10;
  Frames(4);
  EXPECT_NEAR(car().currentSpeed, 12, 1e-4);
  EXPECT_TRUE(car().autoGearEnable);
  gm->pressGas = false;
  Frame();  // the release step
  EXPECT_NEAR(car().currentSpeed, 12, 1e-4);
  EXPECT_FALSE(car().autoGearEnable);
  EXPECT_EQ(car().currentTransmission, 0);
  Frame();
  EXPECT_NEAR(car().currentSpeed, 12 - 5 * kStep, 1e-4);
  EXPECT_EQ(speedText->text, "12");  // shown before the step's coasting
}

TEST_F(DriveModel, RoboticReleaseInTheBandShiftsAndStopsTheBoostLater) {
  GameModes::setMode(GameModes::ROBOTIC);
  StartRace();
  gm->pressGas = true;
  car().currentSpeed = 29;  // needle about 3 degrees: inside -20..15 of the default range
  Frame();
  gm->pressGas = false;
  Frame();
  EXPECT_EQ(car().currentTransmission, 1);
  EXPECT_EQ(gm->perfectShifts, 1);  // the release band lies inside the perfect band
  EXPECT_GT(car().RunningRoutineCount(), 0u);
  // The car coasts from now on; the boost pulls towards its target until the delayed stop.
  Frames(99);  // 2.0 s after the release
  EXPECT_GT(car().RunningRoutineCount(), 0u);
  Frames(2);
  EXPECT_EQ(car().RunningRoutineCount(), 0u);
}

TEST_F(DriveModel, ARoboticReleaseDoesNotCutTheBoostOfALaterShiftShort) {
  GameModes::setMode(GameModes::ROBOTIC);
  StartRace();
  auto release = [&](float speed) {  // gas held for a step, then let go with the needle at 3
    gm->pressGas = true;
    car().currentSpeed = speed;
    Frame();
    gm->pressGas = false;
    Frame();
  };
  release(29);
  ASSERT_EQ(car().currentTransmission, 1);
  Frames(73);  // 1.5 s after the first release
  release(49);
  ASSERT_EQ(car().currentTransmission, 2);
  ASSERT_EQ(gm->perfectShifts, 2);
  Frames(30);  // past 2.01 s after the first release: the second boost still runs
  EXPECT_GT(car().RunningRoutineCount(), 0u);
  Frames(75);  // 2.01 s after the second release it is stopped
  EXPECT_EQ(car().RunningRoutineCount(), 0u);
}

TEST_F(DriveModel, AutomaticShiftsUpInsideThePerfectBandWhileTheGasIsHeld) {
  GameModes::setMode(GameModes::AUTOMATIC);
  StartRace();
  car().currentSpeed = 5;
  Frame();
  EXPECT_FLOAT_EQ(car().currentSpeed, 5 - 5 * kStep);  // no gas
  gm->pressGas = true;
  car().currentSpeed = 10;
  int shiftedAfter = 0;
  for (int i = 1; i <= 200 && car().currentTransmission == 0; ++i) {
    Frame();
    shiftedAfter = i;
  }
  ASSERT_EQ(car().currentTransmission, 1);
  EXPECT_EQ(gm->perfectShifts, 1);
  // The first step whose needle (from the speed before its drive) stands at 50: speed 15.
  EXPECT_EQ(shiftedAfter, 11);
}

TEST_F(DriveModel, PlayerNitroBurnsItsChargeThenEnds) {
  StartRace();
  int started = 0, ended = 0;
  gm->startNitroEvent.AddListener([&] { ++started; });
  gm->endNitroEvent.AddListener([&] { ++ended; });
  car().EnableNitro();
  EXPECT_TRUE(car().isNitro);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(player.speedLines->isPlaying());
  EXPECT_FLOAT_EQ(player.flame1->startLifetime, 1);
  EXPECT_FLOAT_EQ(player.flame2->startSize, 0.3f);
  EXPECT_TRUE(player.nitro->isPlaying());

  Frames(150);  // 3 s: the charge
  EXPECT_TRUE(car().isNitro);
  EXPECT_NEAR(car().currentNitro, 0, 1e-3);
  Frames(2);
  EXPECT_FALSE(car().isNitro);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player.speedLines->isPlaying());
  EXPECT_FLOAT_EQ(player.flame1->startLifetime, 0.41f);
  EXPECT_FLOAT_EQ(player.flame2->startSize, 0.2f);
  EXPECT_FALSE(player.nitro->isPlaying());

  // An empty charge: the next step ends it again at once.
  car().EnableNitro();
  Frame();
  EXPECT_FALSE(car().isNitro);
  EXPECT_EQ(ended, 2);
}

TEST_F(DriveModel, NitroGaugeEmptiesInTheChargeAndStaysWithinItsRange) {
  StartRace();
  car().carInfo.nitroTime = 2;
  nitroGauge->SetFillAmount(1);
  car().isNitro = true;
  car().currentNitro = 2;
  Frames(50);
  EXPECT_NEAR(nitroGauge->fillAmount(), 0.5f, 1e-4);
  // A charge length of 0 counts as 1 second: no division by zero, the fill stays in 0..1.
  car().carInfo.nitroTime = 0;
  car().currentNitro = 100;
  Frames(5);
  EXPECT_NEAR(nitroGauge->fillAmount(), 0.4f, 1e-4);
  Frames(100);
  EXPECT_FLOAT_EQ(nitroGauge->fillAmount(), 0);
}

// The robotic mode burns the charge only on the gas: the gauge waits with it, and the two
// run out together.
TEST_F(DriveModel, NitroGaugeAndChargeAgreeWhileTheGasIsOff) {
  GameModes::setMode(GameModes::ROBOTIC);
  StartRace();
  car().carInfo.nitroTime = 2;
  nitroGauge->SetFillAmount(1);
  gm->pressGas = true;
  car().EnableNitro();
  car().currentNitro = 2;
  Frames(25);  // half a second on the gas
  EXPECT_NEAR(car().currentNitro, 1.5f, 1e-3);
  EXPECT_NEAR(nitroGauge->fillAmount(), 0.75f, 1e-3);
  gm->pressGas = false;
  Frames(100);  // two seconds off it
  EXPECT_NEAR(car().currentNitro, 1.5f, 1e-3);
  EXPECT_NEAR(nitroGauge->fillAmount(), 0.75f, 1e-3);
  gm->pressGas = true;
  Frames(76);  // the rest of the charge
  EXPECT_LE(car().currentNitro, 0.0f);
  EXPECT_FLOAT_EQ(nitroGauge->fillAmount(), 0);
}

TEST_F(DriveModel, SpeedLinesFollowThreeQuartersOfTheTopSpeedWithoutNitro) {
  gm->gameStarted = true;
  car().currentSpeed = 187.4f;
  car().maxTransferSpeed = 220;
  Frame();
  EXPECT_FALSE(player.speedLines->isPlaying());
  car().currentSpeed = 187.5f;  // 75 % of 250
  Frame();
  EXPECT_TRUE(player.speedLines->isPlaying());
}

TEST_F(DriveModel, FinishedCarIgnoresNitroAndCoastsDown) {
  StartRace();
  car().currentSpeed = 50;
  car().Finish();
  EXPECT_TRUE(car().isFinished);
  EXPECT_TRUE(car().forcedStop);
  car().EnableNitro();
  EXPECT_FALSE(car().isNitro);
  Frame();
  EXPECT_NEAR(car().currentSpeed, 50 - 5 * kStep, 1e-4);
}

TEST_F(DriveModel, OpponentFiresNitroUnannouncedAndShiftsOnItsOwn) {
  CarParts opponent = MakeCar("opponent", true);
  Frame();
  VehicleController& ai = *opponent.car;
  int events = 0;
  gm->startNitroEvent.AddListener([&] { ++events; });
  gm->shiftUpEvent.AddListener([&] { ++events; });
  StartRace();
  ai.startDriving = true;
  ai.randomNitroChance = -1;  // every draw succeeds
  ai.startNitroTimeout = 0.09f;
  Frames(4);
  EXPECT_FALSE(ai.isNitro);
  Frames(2);
  EXPECT_TRUE(ai.isNitro);
  EXPECT_FALSE(opponent.nitro->isPlaying());
  EXPECT_FLOAT_EQ(opponent.flame1->startLifetime, 5);  // untouched

  ai.isNitro = false;
  ai.randomNitroChance = 99;  // no draw can succeed
  ai.currentSpeed = 54;       // needle 80 degrees past rest: within 20 of full scale
  Frames(20);
  EXPECT_FALSE(ai.isNitro);
  EXPECT_EQ(ai.currentTransmission, 1);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(gm->perfectShifts, 0);
  EXPECT_EQ(gearText->text, "");
}

TEST_F(DriveModel, OpponentShiftsOnlyNearFullScale) {
  CarParts opponent = MakeCar("opponent", true);
  Frame();
  VehicleController& ai = *opponent.car;
  struct Case {
    float speed;
    int expectedGear;
  };
  // Gear top 60: needle = 100 - 200 * speed / 60; full scale -100.
  for (Case c : {Case{50, 0}, Case{53.9f, 0}, Case{54.1f, 1}, Case{60, 1}}) {
    Frame();  // one up-shift per physics step
    ai.currentTransmission = 0;
    ai.maxTransferSpeed = 60;
    ai.currentSpeed = c.speed;
    ai.CheckNextGear();
    EXPECT_EQ(ai.currentTransmission, c.expectedGear) << c.speed;
  }
}

TEST_F(DriveModel, WheelsSpinWithSpeedOnceTheRaceRuns) {
  auto& wheel = rt.activeScene().CreateObject("wheel", &car().object());
  car().wheels.push_back(&wheel.transform());
  car().currentSpeed = 100;
  Frame();
  EXPECT_EQ(wheel.transform().localRotation(), platform::Quat::Identity());  // not started
  StartRace();
  car().currentSpeed = 100;
  Frame();
  // 100 x 0.3 degrees about the car's right direction.
  EXPECT_NEAR(wheel.transform().localEulerAngles().x, 30, 1e-3);
}

// A scene controller whose cars are display models, as the menu controller is.
class MenuStandIn : public platform::ComponentOf<MenuStandIn>, public CarShowroom {
 public:
  static constexpr std::string_view kTypeName = "MainMenuManager";
};

TEST(VehicleStartUp, ACarInTheMenuIsADisplayModel) {
  platform::Runtime rt;
  rt.AddScene("menu",
              [](platform::Scene& s) { s.CreateObject("menu").AddComponent<MenuStandIn>(); });
  rt.LoadSceneNow(0);
  auto& root = rt.activeScene().CreateObject("car");
  root.AddComponent<platform::RigidBody>();
  root.AddComponent<platform::BoxCollider>();
  auto& car = root.AddComponent<VehicleController>();
  car.gears = FiveGears();
  car.currentSpeed = 30;
  rt.RunFrame(0.02f);
  rt.RunFrame(0.02f);
  EXPECT_TRUE(car.isMenu);
  EXPECT_EQ(root.GetComponent<platform::RigidBody>(), nullptr);
  EXPECT_EQ(root.GetComponent<platform::BoxCollider>(), nullptr);
  EXPECT_FLOAT_EQ(car.maxTransferSpeed, 0);  // gears never read
  EXPECT_FLOAT_EQ(car.currentSpeed, 30);
}

TEST_F(DriveModel, StartUpReadsTheCarAndItsSources) {
  EXPECT_FALSE(car().isMenu);
  EXPECT_FLOAT_EQ(car().currentNitro, 3);
  EXPECT_FLOAT_EQ(car().maxTransferSpeed, 60);
  EXPECT_FLOAT_EQ(car().defaultEngineVolume, 0.8f);
  EXPECT_FLOAT_EQ(player.engine->volume, 0.4f);
  EXPECT_TRUE(player.engine->isPlaying());
  EXPECT_EQ(player.engine->priority, platform::AudioSource::kDefaultPriority + 50);
  CarParts opponent = MakeCar("opponent", true);
  Frame();
  EXPECT_EQ(opponent.engine->priority, platform::AudioSource::kDefaultPriority);
}

}  // namespace
}  // namespace game::testing
