// Up- and down-shifts, perfect shifts with their count, event, notice and boost, and the
// camera shake.
#include <cmath>
#include <vector>

#include "platform/services/Services.h"
#include "platform/view/ImpulseSource.h"
#include "support/CarFixture.h"
#include "support/TempFolder.h"
#include "vehicle/CameraShakeManager.h"

namespace game::testing {
namespace {

using Shifting = CarFixture;

TEST_F(Shifting, UpShiftChangesGearTopSpeedTextAndFiresTheEvent) {
  StartRace();
  int ups = 0;
  gm->shiftUpEvent.AddListener([&] { ++ups; });
  car().currentSpeed = 20;
  car().currentTacho = 80;  // outside the perfect band
  car().NextTransmission();
  EXPECT_EQ(car().currentTransmission, 1);
  EXPECT_FLOAT_EQ(car().maxTransferSpeed, 100);
  EXPECT_EQ(gearText->text, "2");
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(car().lowerEngineSound);
  EXPECT_EQ(gm->perfectShifts, 0);
  EXPECT_TRUE(player.speedLines->isPlaying());  // a short burst
  Frame();
  EXPECT_FALSE(player.speedLines->isPlaying());
  Frames(33);  // 0.68 s: the pitch dip lasts 0.7 s
  EXPECT_TRUE(car().lowerEngineSound);
  Frames(2);
  EXPECT_FALSE(car().lowerEngineSound);
}

TEST_F(Shifting, NoUpShiftInTheLastGearOrNearTheTopSpeed) {
  int ups = 0;
  gm->shiftUpEvent.AddListener([&] { ++ups; });
  struct Case {
    int gear;
    float speed;
  };
  for (Case c : {Case{4, 100}, Case{1, 245.5f}}) {
    car().currentTransmission = c.gear;
    car().currentSpeed = c.speed;
    gearText->text = "x";
    car().NextTransmission();
    EXPECT_EQ(car().currentTransmission, c.gear);
    EXPECT_EQ(gearText->text, "x");
  }
  EXPECT_EQ(ups, 0);
  car().currentTransmission = 1;
  car().currentSpeed = 245;  // exactly MaxSpeed - 5 still shifts
  car().NextTransmission();
  EXPECT_EQ(car().currentTransmission, 2);
}

TEST_F(Shifting, DownShiftInFirstGearRewritesButFiresNothing) {
  int downs = 0;
  gm->shiftDownEvent.AddListener([&] { ++downs; });
  CarHelp::Gear& first = car().gears[0];
  first.specificEngineSound = clip;
  player.engine->clip = nullptr;
  car().maxTransferSpeed = 0;
  car().PreviousTransmission();
  EXPECT_EQ(car().currentTransmission, 0);
  EXPECT_FLOAT_EQ(car().maxTransferSpeed, 60);
  EXPECT_EQ(player.engine->clip.Get(), clip);
  EXPECT_EQ(gearText->text, "1");
  EXPECT_EQ(downs, 0);
  car().currentTransmission = 3;
  car().PreviousTransmission();
  EXPECT_EQ(car().currentTransmission, 2);
  EXPECT_EQ(gearText->text, "3");
  EXPECT_EQ(downs, 1);
}

TEST_F(Shifting, PerfectShiftCountsFiresShowsTheNoticeAndBoosts) {
  StartRace();
  int perfect = 0;
  gm->perfectShiftEvent.AddListener([&] { ++perfect; });
  popUp->object().SetActive(false);
  popUp->object().parent()->SetActive(false);
  car().startDriving = false;  // only the boost changes the speed
  car().currentSpeed = 50;
  car().currentTacho = 0;
  car().NextTransmission();
  EXPECT_EQ(gm->perfectShifts, 1);
  EXPECT_EQ(perfect, 1);
  EXPECT_TRUE(popUp->object().activeInHierarchy());
  EXPECT_EQ(popUp->text, "Nill");  // no text tables in this scene
  EXPECT_FLOAT_EQ(car().targetEngineVolume, 1.6f);
  EXPECT_FLOAT_EQ(car().switchGearBodyRotation, 0.75f);
  // The boost pulls the speed towards 1.1 x 50, the same share of the gap per second at any
  // frame rate.
  EXPECT_NEAR(car().currentSpeed, 50 + 5 * (1 - std::exp(-3 * kStep)), 1e-4);
  Frames(40);
  EXPECT_NEAR(car().currentSpeed, 55, 0.5f);
  EXPECT_TRUE(rt.log().Contains("Stop Perfect Shift"));
  EXPECT_FLOAT_EQ(car().targetEngineVolume, 1.6f);
  Frames(12);  // one second after the shift the volume target is back
  EXPECT_FLOAT_EQ(car().targetEngineVolume, 0.8f);
  EXPECT_FLOAT_EQ(car().switchGearBodyRotation, 0);
}

TEST_F(Shifting, BoostEndsOnceTheSpeedIsPastItsTarget) {
  gm->gameStarted = true;
  car().currentSpeed = 50;
  car().currentTacho = 0;
  car().NextTransmission();  // target 55
  car().currentSpeed = 70;   // something carried it past the target: no brake
  Frame();
  EXPECT_FLOAT_EQ(car().currentSpeed, 70);
  EXPECT_TRUE(rt.log().Contains("Stop Perfect Shift"));
  EXPECT_EQ(car().RunningRoutineCount(), 1u);  // only the volume restore still waits
}

// Driving and nitro carry the car past the boost's target within a frame or two; at a low
// frame rate the old pull never came within 0.5 of it and braked the car for good.
TEST_F(Shifting, TheBoostAndTheRaceAfterItDoNotDependOnTheFrameRate) {
  std::vector<float> speeds;
  for (float frame : {1.0f / 144, 1.0f / 60, 0.1f}) {
    SCOPED_TRACE(frame);
    StartRace();
    Frame(frame);  // a physics step since the last shift
    car().StopAllRoutines();
    car().currentTransmission = 0;
    car().maxTransferSpeed = 60;
    car().currentSpeed = 40;
    car().currentTacho = 0;
    car().isNitro = true;
    car().currentNitro = 10;
    car().NextTransmission();
    ASSERT_EQ(gm->perfectShifts, 1) << car().currentTacho << " " << car().currentTransmission;
    gm->perfectShifts = 0;
    float time = 0;
    while (time < 2.0f) {
      Frame(frame);
      time += frame;
    }
    EXPECT_EQ(car().RunningRoutineCount(), 0u);
    speeds.push_back(car().currentSpeed);
  }
  // Under nitro the car climbs to second gear's top speed and hovers there.
  for (float speed : speeds) EXPECT_NEAR(speed, 100, 3);
}

TEST_F(Shifting, AfterTheFinishTheGearboxIsDone) {
  StartRace();
  car().currentSpeed = 50;
  car().currentTacho = 0;
  car().Finish();
  const float volume = car().targetEngineVolume;
  const size_t fades = car().RunningRoutineCount();
  ASSERT_EQ(fades, 1u);  // the engine's finish fade
  car().NextTransmission();
  car().PreviousTransmission();
  EXPECT_EQ(car().currentTransmission, 0);
  EXPECT_EQ(gm->perfectShifts, 0);
  EXPECT_FLOAT_EQ(car().targetEngineVolume, volume);
  EXPECT_EQ(car().RunningRoutineCount(), fades);  // the fade goes on
}

TEST_F(Shifting, OneUpShiftPerPhysicsStep) {
  StartRace();
  car().currentSpeed = 20;
  car().currentTacho = 0;  // every tap would count as a perfect shift
  for (int tap = 0; tap < 4; ++tap) car().NextTransmission();
  EXPECT_EQ(car().currentTransmission, 1);
  EXPECT_EQ(gm->perfectShifts, 1);
  Frame();  // the next step: a new needle, a new shift
  car().currentTacho = 0;
  car().NextTransmission();
  EXPECT_EQ(car().currentTransmission, 2);
  // Frames without a physics step between them still count as one step.
  rt.RunFrame(0.001f);
  car().NextTransmission();
  EXPECT_EQ(car().currentTransmission, 2);
}

TEST_F(Shifting, FinishStopsTheBoost) {
  gm->gameStarted = true;
  car().currentSpeed = 50;
  car().currentTacho = 0;
  car().NextTransmission();
  ASSERT_GT(car().RunningRoutineCount(), 0u);
  car().Finish();
  EXPECT_EQ(car().RunningRoutineCount(), 1u);  // only the engine sound's finish fade runs
  const float speed = car().currentSpeed;
  Frames(20);
  EXPECT_FLOAT_EQ(car().currentSpeed, speed);       // nothing pulls it any more
  EXPECT_FLOAT_EQ(car().targetEngineVolume, 1.6f);  // the restore was stopped too
}

TEST_F(Shifting, EachNoticeHidesTwoSecondsAfterItAppeared) {
  gm->gameStarted = true;
  car().currentSpeed = 50;
  car().currentTacho = 0;
  car().NextTransmission();  // first notice at 0 s
  Frames(50);                // 1 s
  popUp->text = "changed";
  car().currentSpeed = 60;
  car().currentTacho = 0;
  car().NextTransmission();  // second notice rewrites the text
  EXPECT_EQ(popUp->text, "Nill");
  EXPECT_EQ(gm->perfectShifts, 2);
  Frames(48);  // 1.96 s after the first
  EXPECT_TRUE(popUp->object().activeSelf());
  Frames(3);  // 2.02 s: the first hide runs although a later notice is showing
  EXPECT_FALSE(popUp->object().activeSelf());
}

TEST_F(Shifting, OnlyThePerfectBandCounts) {
  struct Case {
    float tacho;
    int expected;
  };
  for (Case c : {Case{-50, 1}, Case{50, 1}, Case{50.1f, 0}, Case{-60, 0}}) {
    Frame();  // one up-shift per physics step
    gm->perfectShifts = 0;
    car().currentTransmission = 0;
    car().currentSpeed = 30;
    car().currentTacho = c.tacho;
    car().NextTransmission();
    EXPECT_EQ(gm->perfectShifts, c.expected) << c.tacho;
  }
}

TEST_F(Shifting, UpShiftOfThePlayerShakesTheCamera) {
  auto& shakeObject = rt.activeScene().CreateObject("shake");
  auto& shake = shakeObject.AddComponent<CameraShakeManager>();
  shake.globalShakeForce = 2.5f;
  auto& second = rt.activeScene().CreateObject("second").AddComponent<CameraShakeManager>();
  EXPECT_EQ(CameraShakeManager::instance.Get(), &shake);  // the first live one wins
  (void)second;
  auto& impulse = car().object().AddComponent<platform::ImpulseSource>();
  car().impulseSource = &impulse;
  car().currentSpeed = 20;
  car().NextTransmission();
  EXPECT_EQ(impulse.impulseCount(), 1);
  EXPECT_FLOAT_EQ(impulse.lastImpulse().force, 2.5f);
}

TEST_F(Shifting, WithReducedMotionAnUpShiftDoesNotShakeTheCamera) {
  services_test::TempFolder data, content;
  services_test::WriteText(content / "localization/locales.json", R"(["en"])");
  services_test::WriteText(content / "localization/en.json", R"({"tables": {}})");
  platform::JsonError fault;
  auto& services =
      rt.AddModule(platform::Services::Create(rt, {data.path(), content.path()}, fault));
  services.settings().SetInt("reduced_motion", 1);
  rt.activeScene().CreateObject("shake").AddComponent<CameraShakeManager>();
  auto& impulse = car().object().AddComponent<platform::ImpulseSource>();
  car().impulseSource = &impulse;
  car().currentSpeed = 20;
  car().NextTransmission();
  EXPECT_EQ(car().currentTransmission, 1);
  EXPECT_EQ(impulse.impulseCount(), 0);
}

TEST_F(Shifting, OpponentBoostsHalfItsShiftsWithoutCountingThem) {
  CarParts opponent = MakeCar("opponent", true);
  Frame();
  VehicleController& ai = *opponent.car;
  int boosted = 0;
  for (int i = 0; i < 40; ++i) {
    Frame();  // one up-shift per physics step
    ai.StopAllRoutines();
    ai.currentTransmission = 0;
    ai.maxTransferSpeed = 60;
    ai.currentSpeed = 58;
    ai.CheckNextGear();
    ASSERT_EQ(ai.currentTransmission, 1);
    if (ai.RunningRoutineCount() > 0) ++boosted;
  }
  EXPECT_GT(boosted, 5);
  EXPECT_LT(boosted, 35);
  EXPECT_EQ(gm->perfectShifts, 0);
  EXPECT_EQ(popUp->text, "");
}

}  // namespace
}  // namespace game::testing
