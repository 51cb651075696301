#include "app/balance/TrialDriver.h"

#include <algorithm>
#include <cmath>

#include "ui/Dashboard.h"
#include "ui/GameUI.h"
#include "ui/UIHelp.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameHelp.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace app::balance {

namespace {

// Whether the needle stands at or past the aim on the way from rest (limits.y) to full scale
// (limits.x).
bool Reached(float angle, float aim, platform::Vec2 limits) {
  const float towardsFullScale = limits.x >= limits.y ? 1.0f : -1.0f;
  return (angle - aim) * towardsFullScale >= 0;
}

bool InReleaseBand(const game::UIHelp::Dashboard& dashboard, float needle) {
  const platform::Vec2 band = game::CarHelp::RoboticReleaseBand(dashboard.perfectShiftRange);
  return game::GameHelp::IsBetween(needle, band.x, band.y);
}

// The most physics steps a frame of this length holds.
float StepsPerLook(const platform::Time& time) {
  return std::max(1.0f, std::ceil(time.unscaledDeltaTime() / time.fixedDeltaTime() - 1e-4f));
}

}  // namespace

void TrialDriver::BeginFrame(platform::Runtime& runtime) {
  if (!race_) {
    race_ = runtime.FindComponent<game::GameManager>();
    if (!race_) return;
  }
  game::GameManager& race = *race_;
  game::VehicleController* car = race.playerController.Get();
  if (car == nullptr) return;
  if (gears_.empty()) gears_.resize(car->gears.size());
  if (!race.gameStarted) {
    Launch(race, *car);
    return;
  }
  SetLaunchPedal(race, false);
  if (race.hasPlayerFinished) {
    SetGas(race, false);
    return;
  }
  Drive(runtime, race, *car);
}

void TrialDriver::Launch(game::GameManager& race, const game::VehicleController& car) {
  const game::UIHelp::GameUI* screen = race.RacingScreen();
  if (screen == nullptr) return;
  // On and off the pedal around the aim: the engine revs up faster than it falls back.
  SetLaunchPedal(race, !Reached(car.currentTacho2, plan_.launchAim, screen->tachometerLimits));
}

void TrialDriver::Drive(platform::Runtime& runtime, game::GameManager& race,
                        game::VehicleController& car) {
  const platform::Time& time = runtime.time();
  const int mode = game::GameModes::getMode();
  const game::UIHelp::Dashboard* dashboard = race.CurrentDashboard();
  if (dashboard == nullptr) return;
  WatchNeedle(time, car, dashboard->tachometerLimits);
  // Each tap or pedal change waits for a physics step to see it before the next one.
  if (time.fixedTime() <= lastInputStep_) return;
  if (mode != game::GameModes::MANUAL && !gasDown_) {
    // A robotic release that did not shift: lift until one more step on the gas still leaves
    // the needle in the band, then try again.
    if (mode == game::GameModes::ROBOTIC && car.currentTransmission == gear_ &&
        !ReadyToRetry(time, *dashboard, car.currentTacho)) {
      return;
    }
    SetGas(race, true);
    lastInputStep_ = time.fixedTime();
    return;
  }
  if (!nitroFired_ && plan_.nitroGear >= 0 && car.startDriving &&
      car.currentTransmission >= plan_.nitroGear) {
    race.EnableNitro();
    nitroFired_ = true;
  }
  if (mode == game::GameModes::AUTOMATIC || !car.startDriving) return;

  const int gear = car.currentTransmission;
  if (gear != gear_) {
    // The last tap in the gear that was left is the one that shifted.
    if (gear_ >= 0 && gear > gear_ && static_cast<size_t>(gear_) < gears_.size()) {
      GearSeen& left = gears_[static_cast<size_t>(gear_)];
      left.left = true;
      left.shiftNeedle = tapNeedle_;
      left.shiftOnNitro = tapOnNitro_;
    }
    gear_ = gear;
    passedAt_ = -1;
  }
  if (gear >= static_cast<int>(car.gears.size()) - 1) return;
  const platform::Vec2 limits = dashboard->tachometerLimits;
  const float aim =
      static_cast<size_t>(gear) < plan_.shiftAim.size() ? plan_.shiftAim[gear] : limits.x;
  if (passedAt_ < 0 && Reached(car.currentTacho, aim, limits)) passedAt_ = time.time();
  bool tap = passedAt_ >= 0 && time.time() - passedAt_ >= plan_.reaction;
  // A driver who anticipates and aims inside the band that shifts does not let the needle
  // run past it: the tap comes at the last step the shift is still judged in the band (a
  // robotic release is judged one step later, on the needle the next step shows).
  if (plan_.anticipate) {
    const bool robotic = mode == game::GameModes::ROBOTIC;
    auto inBand = [&](float needle) {
      return robotic ? InReleaseBand(*dashboard, needle)
                     : game::GameHelp::IsBetween(needle, dashboard->perfectShiftRange.x,
                                                 dashboard->perfectShiftRange.y);
    };
    // Steps on the gas are not all alike: the fastest seen in this gear is the one to fear,
    // as many times as physics steps can pass before the next look at the needle.
    const float step = fastestStep_;
    const float judged = car.currentTacho + (robotic ? step : 0.0f);
    if (inBand(aim) && inBand(judged) && !inBand(judged + StepsPerLook(time) * step)) tap = true;
  }
  if (!tap) return;

  lastInputStep_ = time.fixedTime();
  tapNeedle_ = car.currentTacho;
  tapOnNitro_ = car.isNitro;
  if (mode == game::GameModes::MANUAL) {
    race.SwitchGear("+");
  } else {
    SetGas(race, false);  // the robotic box shifts on the release
  }
}

void TrialDriver::WatchNeedle(const platform::Time& time, const game::VehicleController& car,
                              platform::Vec2 limits) {
  // The launch ramp moves the needle by other rules: watch the drive only.
  if (!car.startDriving) {
    watchedStep_ = -1;
    return;
  }
  const float step = time.fixedDeltaTime();
  if (watchedStep_ >= 0 && time.fixedTime() > watchedStep_ &&
      car.currentTransmission == watchedGear_) {
    const float steps = std::max(1.0f, std::round((time.fixedTime() - watchedStep_) / step));
    const float move = car.currentTacho - watchedNeedle_;
    const float change = move / steps;
    // Only the needle's move on the gas counts, towards full scale: coasting moves it back, and
    // so does the first step that shows a gear the box has just engaged.
    const int mode = game::GameModes::getMode();
    const bool onTheGas = gasDown_ || mode == game::GameModes::MANUAL;
    if (onTheGas && Reached(car.currentTacho, watchedNeedle_, limits)) {
      if (std::fabs(change) > std::fabs(fastestStep_)) fastestStep_ = change;
      if (static_cast<size_t>(watchedGear_) < gears_.size()) {
        // A tap or a release comes between two frames, the automatic box shifts within a step.
        const float timing = std::fabs(mode == game::GameModes::AUTOMATIC ? change : move);
        GearSeen& seen = gears_[static_cast<size_t>(watchedGear_)];
        float& most = car.isNitro ? seen.stepOnNitro : seen.stepOffNitro;
        most = std::max(most, timing);
      }
    }
  } else if (car.currentTransmission != watchedGear_) {
    fastestStep_ = 0;
  }
  watchedStep_ = time.fixedTime();
  watchedNeedle_ = car.currentTacho;
  watchedGear_ = car.currentTransmission;
}

bool TrialDriver::ReadyToRetry(const platform::Time& time, const game::UIHelp::Dashboard& dashboard,
                               float needle) const {
  // The steps on the gas until the next look, then the release step that judges it: as many
  // of the fastest steps seen in this gear must still leave the needle in the band. A band
  // narrower than that cannot be waited for: any needle in it will do.
  if (!InReleaseBand(dashboard, needle)) return false;
  const platform::Vec2 band = game::CarHelp::RoboticReleaseBand(dashboard.perfectShiftRange);
  const float ahead = (StepsPerLook(time) + 1.0f) * fastestStep_;
  return InReleaseBand(dashboard, needle + ahead) || std::fabs(band.x - band.y) <= std::fabs(ahead);
}

void TrialDriver::SetGas(game::GameManager& race, bool down) {
  if (gasDown_ == down) return;
  gasDown_ = down;
  race.PressGasUIButton(down ? "+" : "-");
}

void TrialDriver::SetLaunchPedal(game::GameManager& race, bool down) {
  if (launchPedalDown_ == down) return;
  launchPedalDown_ = down;
  race.PressGasUIButton2(down ? "+" : "-");
}

}  // namespace app::balance
