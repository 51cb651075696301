#pragma once
// Drives the player's car of a race by a plan, through the race controller's operations the
// on-screen controls call: the launch pedal before the start, the gas pedal of the robotic and
// automatic modes, the gear buttons and the nitro button. It acts at the start of each frame,
// where a player's taps arrive, on what the last physics step left on the gauges.
#include <vector>

#include "app/balance/DrivingPlan.h"
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "race/GameManager.h"

namespace app::balance {

class TrialDriver final : public platform::RuntimeModule {
 public:
  explicit TrialDriver(DrivingPlan plan) : plan_(std::move(plan)) {}

  void BeginFrame(platform::Runtime& runtime) override;

  // What the driver saw of each gear of the car.
  const std::vector<GearSeen>& gears() const { return gears_; }

 private:
  void Launch(game::GameManager& race, const game::VehicleController& car);
  void Drive(platform::Runtime& runtime, game::GameManager& race, game::VehicleController& car);
  void WatchNeedle(const platform::Time& time, const game::VehicleController& car,
                   platform::Vec2 limits);
  bool ReadyToRetry(const platform::Time& time, const game::UIHelp::Dashboard& dashboard,
                    float needle) const;
  void SetGas(game::GameManager& race, bool down);
  void SetLaunchPedal(game::GameManager& race, bool down);

  DrivingPlan plan_;
  platform::Handle<game::GameManager> race_;
  bool gasDown_ = false;
  bool launchPedalDown_ = false;
  bool nitroFired_ = false;
  std::vector<GearSeen> gears_;
  float tapNeedle_ = 0;  // the needle at the last tap
  bool tapOnNitro_ = false;
  int gear_ = -1;             // the gear the aim below belongs to
  float passedAt_ = -1;       // game time the needle passed the aim in this gear; -1: not yet
  float lastInputStep_ = -1;  // physics-step time of the last tap or pedal change
  // The fastest move of the needle per physics step on the gas seen in the gear engaged.
  float fastestStep_ = 0;
  float watchedStep_ = -1;
  float watchedNeedle_ = 0;
  int watchedGear_ = -1;
};

}  // namespace app::balance
