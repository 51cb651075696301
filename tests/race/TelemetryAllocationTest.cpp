// The race's telemetry samples both cars at every physics step into buffers reserved with the
// scene: a sampled step, an up-shift among them, allocates nothing.
#include "race/RaceTelemetry.h"
#include "race/TelemetryProbe.h"
#include "support/AllocationCounter.h"
#include "support/RaceFixture.h"

namespace game::testing {
namespace {

using TelemetryAllocation = RaceFixture;

TEST_F(TelemetryAllocation, SampledStepsAndShiftsAllocateNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  Enter("race-basic");
  ASSERT_TRUE(
      RunUntil([&] { return race().playerController && race().playerController->startDriving; }));
  Frames(2);
  std::vector<TelemetryProbe*> probes;
  rt->FindComponents(probes);
  ASSERT_EQ(probes.size(), 2u);
  auto* telemetry = rt->FindComponent<RaceTelemetry>();
  ASSERT_NE(telemetry, nullptr);
  ASSERT_TRUE(telemetry->recording);
  const int32_t before = telemetry->steps;
  VehicleController& player = *race().playerController;

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 50; ++i) {
    for (TelemetryProbe* probe : probes) probe->OnFixedStep();
  }
  player.NextTransmission();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(telemetry->steps, before + 50);
  EXPECT_EQ(telemetry->slip(RaceTelemetry::kPlayer).shifts.size(), 1u);
}

}  // namespace
}  // namespace game::testing
