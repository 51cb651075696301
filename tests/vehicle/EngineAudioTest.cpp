// Engine pitch and volume in the race, the fades at the finish, and the engine-speed feed of
// the layered engine sound.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/LayeredEngineSound.h"
#include "support/CarFixture.h"
#include "vehicle/EngineAudio.h"
#include "vehicle/MobileSetRPMToSlider.h"

namespace game::testing {
namespace {

struct EngineAudio : CarFixture {
  void SetUp() override {
    CarFixture::SetUp();
    const float pitches[] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f};
    for (size_t i = 0; i < car().gears.size(); ++i) car().gears[i].enginePitch = pitches[i];
  }
};

TEST_F(EngineAudio, CalculatePitchFollowsGearLimiterAndPredictedGear) {
  struct Case {
    int current, predicted;
    bool maxEngineSpeed;
    float pitch;
  };
  const Case cases[] = {
      {2, 2, false, 1.4f},        {2, 2, true, 1.4f / 1.2f},  // the needle at full scale
      {3, 2, true, 1.6f / 1.2f},  {1, 2, false, 1.2f},        // one gear away: the engaged one
      {4, 1, false, 1.2f / 1.2f}, {0, 2, true, 1.4f / 1.2f},  // two away: the predicted one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.current << " " << c.predicted << " " << c.maxEngineSpeed);
    car().currentTransmission = c.current;
    car().predictedTransmission = c.predicted;
    EXPECT_FLOAT_EQ(CarHelp::CalculatePitch(car(), c.maxEngineSpeed), c.pitch);
  }
}

TEST_F(EngineAudio, PitchEasesToTheGearPitchAndDipsNearTheLimiter) {
  // The race runs but the car stands in for a rolling one: its speed is set by hand.
  gm->gameStarted = true;
  car().currentSpeed = 30;  // half way up first gear: far from full scale
  player.engine->pitch = 0.5f;
  Frames(400);
  EXPECT_NEAR(player.engine->pitch, 1.0f, 1e-2f);
  // At the gear's top speed the needle sits at full scale.
  car().currentSpeed = 60;
  Frames(400);
  EXPECT_NEAR(player.engine->pitch, 1.0f / 1.2f, 1e-2f);
  // Back down the gauge, the full gear pitch again.
  car().currentSpeed = 20;
  Frames(400);
  EXPECT_NEAR(player.engine->pitch, 1.0f, 1e-2f);
}

TEST_F(EngineAudio, AnUpShiftLowersThePitchForSevenTenthsOfASecond) {
  StartRace();
  car().currentSpeed = 50;
  Frames(400);
  const float before = player.engine->pitch;
  car().NextTransmission();
  ASSERT_TRUE(car().lowerEngineSound);
  Frames(30);
  // Each step takes (1 - 1/1.1) x 2 x 0.02 of the pitch away.
  EXPECT_NEAR(player.engine->pitch / before, std::pow(1.0f - (1 - 1 / 1.1f) * 0.04f, 30.0f), 1e-3f);
  Frames(10);
  EXPECT_FALSE(car().lowerEngineSound);
}

TEST_F(EngineAudio, VolumeEasesTowardsTheTargetVolume) {
  StartRace();
  player.engine->volume = 0.4f;
  car().targetEngineVolume = 0.8f;
  Frame();
  EXPECT_NEAR(player.engine->volume, 0.4f + 0.4f * 0.2f, 1e-5f);
  Frames(100);
  EXPECT_NEAR(player.engine->volume, 0.8f, 1e-4f);
}

TEST_F(EngineAudio, FinishSettlesThePitchAtOneAndHalvesTheVolume) {
  struct Case {
    float pitch, volume;
  };
  // Already at pitch 1, and close enough to end at the first run: still halved.
  for (Case c : {Case{1.0f, 0.8f}, Case{1.7f, 0.6f}, Case{1.0f, 0.12f}}) {
    SCOPED_TRACE(::testing::Message() << c.pitch << " " << c.volume);
    player.engine->pitch = c.pitch;
    player.engine->volume = c.volume;
    car().Finish();
    EXPECT_TRUE(car().forcedStop);
    for (int i = 0; i < 500 && car().RunningRoutineCount() > 0; ++i) Frame();
    EXPECT_EQ(car().RunningRoutineCount(), 0u);
    EXPECT_EQ(player.engine->pitch, 1.0f);
    EXPECT_FLOAT_EQ(player.engine->volume, c.volume * 0.5f);
  }
}

TEST_F(EngineAudio, FadeOutWindsTheEngineSpeedDownAtOneRateAndStopsAtZero) {
  auto& runner = rt.activeScene().CreateObject("trigger").AddComponent<platform::AudioSource>();
  car().forcedStop = true;
  car().currentRPM = 0;
  runner.StartRoutine(car().FadeOut());
  EXPECT_EQ(runner.RunningRoutineCount(), 0u);

  // 600 of engine speed at 1000 a second: gone after 0.6 s at any frame rate.
  for (float frame : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
    SCOPED_TRACE(frame);
    Frame(frame);
    car().currentRPM = 600;
    const double start = rt.time().timeAsDouble() - frame;
    runner.StartRoutine(car().FadeOut());
    EXPECT_LT(car().currentRPM, 600.0f);
    double zeroAt = 0;
    for (int i = 0; i < 1000 && runner.RunningRoutineCount() > 0; ++i) {
      Frame(frame);
      if (zeroAt == 0 && car().currentRPM <= 0) zeroAt = rt.time().timeAsDouble() - start;
      EXPECT_GE(car().currentRPM, 0.0f);
    }
    EXPECT_EQ(runner.RunningRoutineCount(), 0u);
    EXPECT_EQ(car().currentRPM, 0.0f);
    // Within one wait and one frame of 0.6 s.
    EXPECT_NEAR(zeroAt, 0.6, 0.05 + frame);
  }
}

TEST_F(EngineAudio, LayeredEngineSoundHearsThePlayersEngineSpeedOnly) {
  CarParts opponent = MakeCar("opponent", true);
  auto feed = [&](VehicleController& c) -> platform::LayeredEngineSound& {
    auto& sound = rt.activeScene()
                      .CreateObject("engine layers", &c.object())
                      .AddComponent<platform::LayeredEngineSound>();
    auto& bridge = c.object().AddComponent<MobileSetRPMToSlider>();
    bridge.controllerObject = &sound.object();
    bridge.vehicleController = c;
    return sound;
  };
  auto& mine = feed(car());
  auto& theirs = feed(*opponent.car);
  Frame();
  car().currentRPM = 4200;
  opponent.car->currentRPM = 5100;
  car().forcedStop = opponent.car->forcedStop = true;  // nothing else writes the speeds
  Frame();
  EXPECT_FLOAT_EQ(mine.currentRpm, 4200.0f);
  EXPECT_FLOAT_EQ(theirs.currentRpm, 0.0f);
}

TEST_F(EngineAudio, CreateAudioSourseAddsANamedChildAtTheParentsOrigin) {
  auto& parent = rt.activeScene().CreateObject("car body");
  parent.transform().SetPosition({3, 1, 9});
  parent.transform().SetEulerAngles({0, 90, 0});
  platform::AudioSource& source = CarHelp::CreateAudioSourse(parent.transform(), "Horn");
  EXPECT_EQ(source.object().name(), "Horn");
  EXPECT_EQ(source.object().parent(), &parent);
  EXPECT_EQ(source.transform().localPosition(), platform::Vec3{});
  EXPECT_NEAR(Distance(source.transform().position(), {3, 1, 9}), 0.0f, 1e-5f);

  float pitch = 0;
  CarHelp::ChangePitch(car().gears[3], pitch);
  EXPECT_FLOAT_EQ(pitch, 1.6f);
}

}  // namespace
}  // namespace game::testing
