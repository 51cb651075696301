#pragma once
// What a race leaves behind besides its result: speed, revs, gear and nitro of both cars at
// every physics step from the green light until both have finished, each car's time slip,
// the player's best times for the car and mode, and the best run the ghost replays.
//
// The samples are taken by a TelemetryProbe on each car, right after the car's own physics
// step; their buffers are reserved when the race scene is made, so sampling never allocates.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "race/TimeSlip.h"
#include "vehicle/VehicleController.h"

namespace game {

class GameManager;
class GhostCar;

// One car at the end of one physics step.
struct TelemetrySample {
  float speed = 0;     // currentSpeed
  float rpm = 0;       // engine speed, as the dashboard computes it
  float nitro = 0;     // seconds of nitro left
  float distance = 0;  // covered since the green light, world units
  int32_t gear = 0;    // 1 = first
  bool nitroOn = false;
};

class RaceTelemetry : public platform::ComponentOf<RaceTelemetry> {
 public:
  static constexpr std::string_view kTypeName = "RaceTelemetry";
  // Longer races keep their first three minutes of samples.
  static constexpr float kMaxRaceSeconds = 180;
  static constexpr float kGhostInterval = 0.1f;

  enum Car : size_t { kPlayer = 0, kOpponent = 1 };

  platform::Handle<GameManager> gameManager;
  int32_t steps = 0;       // physics steps sampled in this race
  bool recording = false;  // between the green light and the end of sampling
  // The player's finish beat the stored best finish of this car and mode.
  bool newBest = false;
  // The stored bests of the player's car and mode, this race included (-1: none yet).
  float bestFinishTime = -1;
  float bestReactionTime = -1;
  float bestTrapSpeed = -1;
  bool ghostShown = false;  // a stored run is replayed in this race

  RaceTelemetry();
  RaceTelemetry(const RaceTelemetry& other);

  void Describe(platform::Fields f) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  // The probe of a car, after the car's physics step.
  void Sample(Car car, const VehicleController& vehicle);
  void UpShift(Car car, const VehicleController::UpShift& shift);

  const TimeSlip& slip(Car car) const { return timers_[car].slip(); }
  std::span<const TelemetrySample> samples(Car car) const { return samples_[car]; }
  // Seconds after the green light at the end of the sampled step index (0-based).
  float SampleTime(size_t index) const;
  float stepSeconds() const { return stepSeconds_; }
  size_t capacity() const { return capacity_; }
  const std::string& carId() const { return carId_; }
  // What was raced, taken when the cars are known: the gearbox mode, the opponent's car, the
  // player car's installed stage of each kind in shop order (-1: none).
  int32_t mode() const { return mode_; }
  const std::string& opponentCarId() const { return opponentCarId_; }
  const std::array<int32_t, 5>& playerStages() const { return playerStages_; }
  // From the start line to the finish, as the race measures it (0 before the green light).
  float raceDistance(Car car) const { return timers_[car].raceDistance(); }

 private:
  void AttachProbes();
  // The car's distance to its finish point, as the race measures it.
  float RemainingDistance(const VehicleController& vehicle) const;
  void PlayerFinished();
  void OpponentFinished();
  void StopSampling();
  void RecordBests();
  void StoreGhost();
  void ShowGhost();

  std::array<std::vector<TelemetrySample>, 2> samples_;
  std::array<SlipTimer, 2> timers_;
  std::array<float, 2> startRemaining_{};
  std::array<float, 2> covered_{};
  size_t capacity_ = 0;
  float stepSeconds_ = 0.02f;
  bool probesAttached_ = false;
  bool playerDone_ = false;
  bool opponentDone_ = false;
  bool written_ = false;
  bool ghostTried_ = false;
  std::string carId_;
  std::string opponentCarId_;
  int32_t mode_ = 0;
  std::array<int32_t, 5> playerStages_{-1, -1, -1, -1, -1};
  platform::Vec3 playerStart_{};
  platform::Handle<GhostCar> ghost_;
};

}  // namespace game
