// A running race allocates nothing per physics step of a car.
#include "support/AllocationCounter.h"
#include "support/CarFixture.h"

namespace game::testing {
namespace {

using Allocation = CarFixture;

TEST_F(Allocation, DrivingStepsAllocateNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  CarParts opponent = MakeCar("opponent", true);
  Frame();
  StartRace();
  opponent.car->startDriving = true;
  opponent.car->randomNitroChance = 99;  // no nitro draw succeeds: no shift of state below
  car().currentSpeed = 20;
  car().EnableNitro();
  auto& wheel = rt.activeScene().CreateObject("wheel", &car().object());
  car().wheels.push_back(&wheel.transform());
  for (int mode : {GameModes::MANUAL, GameModes::ROBOTIC, GameModes::AUTOMATIC}) {
    GameModes::setMode(mode);
    gm->pressGas = true;
    car().currentTransmission = 4;  // the last gear: no shifts, no notices
    car().maxTransferSpeed = 220;
    opponent.car->currentTransmission = 4;
    opponent.car->maxTransferSpeed = 220;
    Frames(3);  // warm up
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 50; ++i) {
      car().OnFixedStep();
      opponent.car->OnFixedStep();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "mode " << mode;
  }
  EXPECT_EQ(speedText->text.empty(), false);
}

}  // namespace
}  // namespace game::testing
