/*
 * Records both cars step by step, feeds a timer per car and, at the finish, updates the stored
 * bests and the ghost run. OnFrame waits for both car controllers, then attaches the probes that
 * deliver samples and shifts. Sample notes the start distance until the game starts, then fills
 * the buffers and timers. The finish events close each car's timer; once both have come, or the
 * component is destroyed, StopSampling hands the race to the sink, a single time.
 */
#include "race/RaceTelemetry.h"

#include <cmath>

#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "progress/BestTimes.h"
#include "progress/GameHelpParameters.h"
#include "progress/GhostRuns.h"
#include "race/GameManager.h"
#include "race/GhostCar.h"
#include "race/SpawnPoint.h"
#include "race/TelemetryProbe.h"
#include "race/TelemetrySink.h"
#include "ui/UIManager.h"
#include "vehicle/CarHelp.h"
#include "vehicle/GameModes.h"

namespace game {

RaceTelemetry::RaceTelemetry() = default;

// Buffers and timers are per race: a copy starts empty.
RaceTelemetry::RaceTelemetry(const RaceTelemetry& other)
    : platform::ComponentOf<RaceTelemetry>(other), gameManager(other.gameManager) {}

void RaceTelemetry::Describe(platform::Fields f) {
  f("gameManager", gameManager)("steps", steps)("recording", recording)("newBest", newBest)(
      "bestFinishTime", bestFinishTime)("bestReactionTime", bestReactionTime)(
      "bestTrapSpeed", bestTrapSpeed)("ghostShown", ghostShown);
  // The slips are read-only views for scripts and tests.
  TimeSlip player = slip(kPlayer);
  TimeSlip opponent = slip(kOpponent);
  // Both are local copies, so a write through these fields never reaches the timers.
  f("player", player)("opponent", opponent);
}

void RaceTelemetry::OnCreate() {
  stepSeconds_ = runtime().time().fixedDeltaTime();
  // At a step of 0.02 s this makes 9000 samples per car.
  capacity_ = static_cast<size_t>(std::ceil(kMaxRaceSeconds / stepSeconds_));
  for (auto& s : samples_) s.reserve(capacity_);
}

void RaceTelemetry::OnStart() {
  GameManager* gm = gameManager.Get();
  if (gm == nullptr) return;
  // The listeners hold a handle, not a bare this, and test it first, so an event raised after this
  // component is gone does nothing.
  platform::Handle<RaceTelemetry> self(this);
  gm->playerFinishedEvent.AddListener([self] {
    if (self) self->PlayerFinished();
  });
  gm->aiFinishedEvent.AddListener([self] {
    if (self) self->OpponentFinished();
  });
}

void RaceTelemetry::OnFrame() {
  // Tried again each frame until both controllers are set.
  if (!probesAttached_) AttachProbes();
}

void RaceTelemetry::AttachProbes() {
  GameManager* gm = gameManager.Get();
  if (gm == nullptr || !gm->playerController || !gm->opponentController) return;
  probesAttached_ = true;
  carId_ = gm->playerController->carId;
  opponentCarId_ = gm->opponentController->carId;
  mode_ = GameModes::selectedMode;
  // Without assets the stages stay at -1.
  if (const GameAssets* assets = gm->gameAssets.Get()) {
    playerStages_ = GameHelp::InstalledStages(*assets, carId_);
  }
  TelemetryProbe::Attach(*gm->playerController, *this, kPlayer);
  TelemetryProbe::Attach(*gm->opponentController, *this, kOpponent);
  // Comes after carId_ is set, because the stored run is looked up by it.
  ShowGhost();
}

float RaceTelemetry::RemainingDistance(const VehicleController& vehicle) const {
  return gameManager->DistanceToFinish(vehicle);
}

void RaceTelemetry::Sample(Car car, const VehicleController& vehicle) {
  GameManager* gm = gameManager.Get();
  if (gm == nullptr) return;
  const float remaining = RemainingDistance(vehicle);
  // Overwritten at each step before the start, so the last distance measured before the green
  // light is the one that counts.
  if (!gm->gameStarted) {
    // The cars stand on the line until the green light.
    startRemaining_[car] = remaining;
    if (car == kPlayer) playerStart_ = vehicle.transform().position();
    return;
  }
  if (written_) return;
  std::vector<TelemetrySample>& samples = samples_[car];
  // Stopping at the reserved size keeps push_back from reallocating during a physics step. The
  // timer gets no further steps either.
  if (samples.size() >= capacity_) {
    if (recording && car == kPlayer) {
      runtime().log().Warning("The race telemetry is full; later steps are not sampled.");
    }
    recording = false;
    return;
  }
  SlipTimer& timer = timers_[car];
  if (!timer.started()) {
    // Started by the car's first sample, so a started timer also means that the car has samples.
    // StoreGhost relies on this.
    timer.Start(startRemaining_[car] - GameManager::kFinishReach,
                car == kPlayer ? VehicleController::kPlayerDistancePerSpeed
                               : VehicleController::kOpponentDistancePerSpeed);
    recording = true;
  }
  const float before = covered_[car];
  // Progress is the drop in remaining distance: 400 at the line and 390 now make 10 covered.
  const float after = startRemaining_[car] - remaining;
  covered_[car] = after;
  samples.push_back({vehicle.currentSpeed,
                     vehicle.EngineSpeedInGear(vehicle.currentSpeed, vehicle.maxTransferSpeed),
                     vehicle.currentNitro, after, vehicle.currentTransmission + 1,
                     vehicle.isNitro});
  // The sample is already in the list, so size() - 1 is the index of this step.
  timer.Step(SampleTime(samples.size() - 1), stepSeconds_, before, after);
  steps = static_cast<int32_t>(samples_[kPlayer].size());
}

float RaceTelemetry::SampleTime(size_t index) const {
  // A sample is taken at the end of its step, hence the + 1: with 0.02 s steps, index 0 lies at
  // 0.02 s.
  return static_cast<float>(index + 1) * stepSeconds_;
}

void RaceTelemetry::UpShift(Car car, const VehicleController::UpShift& shift) {
  const GameManager* gm = gameManager.Get();
  // Shifts before the first sample or after the race is written are dropped.
  if (gm == nullptr || !timers_[car].started() || written_) return;
  // A shift inside a physics step belongs to the step being sampled; one from a button press
  // between frames to the moment after the last sampled step.
  const size_t done = samples_[car].size();
  // With 50 samples of 0.02 s done, a shift inside a step gets 1.02 s, the end of the step under
  // way; one between frames gets 1.00 s.
  const float time =
      runtime().time().inFixedStep() ? SampleTime(done) : SampleTime(done) - stepSeconds_;
  const UIHelp::Dashboard* dashboard = gm->CurrentDashboard();
  const UIHelp::Dashboard fallback;
  ShiftTiming timing = ShiftTiming::Perfect;
  if (!shift.perfect) {
    // The needle only separates late from early, since the perfect flag has already decided the
    // rest. A default dashboard stands in when there is no current one.
    timing = GameManager::IsLateShift(shift.needle, dashboard != nullptr ? *dashboard : fallback)
                 ? ShiftTiming::Late
                 : ShiftTiming::Early;
  }
  timers_[car].AddShift(time, shift.gear + 1, shift.speed, timing);
}

// The order matters: Finish completes the slip that RecordBests reads, and the bests are set
// before StopSampling can pass this object to the sink. The playerDone_ check makes a repeated
// event harmless.
void RaceTelemetry::PlayerFinished() {
  const GameManager* gm = gameManager.Get();
  if (gm == nullptr || playerDone_) return;
  playerDone_ = true;
  timers_[kPlayer].Finish(gm->playerTime);
  if (timers_[kPlayer].started()) RecordBests();
  if (opponentDone_) StopSampling();
}

void RaceTelemetry::OpponentFinished() {
  const GameManager* gm = gameManager.Get();
  if (gm == nullptr || opponentDone_) return;
  opponentDone_ = true;
  timers_[kOpponent].Finish(gm->opponentTime);
  // Whichever car finishes second ends the sampling, so the first one is still sampled after its
  // own finish.
  if (playerDone_) StopSampling();
}

void RaceTelemetry::StopSampling() {
  recording = false;
  if (written_) return;
  // Set before writing, so the call from OnDestroy after a normal finish does nothing. It is set
  // even when there are no player samples and nothing gets written.
  written_ = true;
  if (samples_[kPlayer].empty()) return;
  if (auto* sink = runtime().LoadResource<TelemetrySink>(TelemetrySink::kResourceName)) {
    sink->WriteRace(*this);
  }
}

void RaceTelemetry::OnDestroy() {
  // A race left before both cars finished still writes what it sampled.
  StopSampling();
}

void RaceTelemetry::RecordBests() {
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) return;
  const TimeSlip& slip = timers_[kPlayer].slip();
  const int32_t mode = GameModes::selectedMode;
  BestTimes times = BestTimes::Load(services->dataFolder(), runtime().log());
  const BestTimes::Improved improved =
      times.Record(carId_, mode, slip.finishTime, slip.reactionTime, slip.trapSpeed);
  // One improved value is enough to save the file.
  if (improved.finish || improved.reaction || improved.trap) {
    times.Save(services->dataFolder(), runtime().log());
  }
  newBest = improved.finish;
  // Read back after Record, so the fields include this race.
  if (const BestTime* best = times.Find(carId_, mode)) {
    bestFinishTime = best->finishTime;
    bestReactionTime = best->reactionTime;
    bestTrapSpeed = best->trapSpeed;
  }
  // Only a better finish replaces the ghost; a better reaction or trap speed alone leaves the old
  // run in place.
  if (improved.finish) StoreGhost();
}

// Resamples the player's distances from physics steps to one value every kGhostInterval, so the
// stored run does not depend on the step length.
void RaceTelemetry::StoreGhost() {
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) return;
  GhostRun run;
  run.carId = carId_;
  run.mode = GameModes::selectedMode;
  run.finishTime = timers_[kPlayer].slip().finishTime;
  run.interval = kGhostInterval;
  const std::vector<TelemetrySample>& samples = samples_[kPlayer];
  // Needs at least one sample, or size() - 1 would wrap around. PlayerFinished ensures it by
  // asking for a started timer.
  const float end = SampleTime(samples.size() - 1);
  // Each t comes from the number of stored values, not from repeated adding, so rounding does not
  // build up. The small margin keeps a last point that falls right on the end.
  for (float t = 0; t <= end + 1e-4f;
       t = static_cast<float>(run.distance.size()) * kGhostInterval) {
    // Sample i ends at (i + 1) steps; the car stood at 0 at the green light.
    const float position = t / stepSeconds_ - 1.0f;
    float d = 0;
    // With 0.03 s steps, t = 0.1 gives position 2.33: a third of the way from sample 2 (0.09 s) to
    // sample 3 (0.12 s).
    if (position >= 0) {
      const size_t i = static_cast<size_t>(position);
      const float share = position - static_cast<float>(i);
      // At the last sample next is that sample itself, which avoids reading past the end.
      const float next = i + 1 < samples.size() ? samples[i + 1].distance : samples[i].distance;
      d = samples[i].distance + (next - samples[i].distance) * share;
    } else {
      // Before the end of the first step the distance grows in a line from 0, so t = 0 stores 0.
      d = samples.front().distance * (t / stepSeconds_);
    }
    run.distance.push_back(std::round(d * 100.0f) / 100.0f);  // centimetres are plenty
  }
  GhostRuns ghosts = GhostRuns::Load(services->dataFolder(), runtime().log());
  ghosts.Store(std::move(run));
  ghosts.Save(services->dataFolder(), runtime().log());
}

void RaceTelemetry::ShowGhost() {
  GameManager* gm = gameManager.Get();
  auto* services = runtime().module<platform::Services>();
  if (gm == nullptr || services == nullptr || !gm->playerController) return;
  if (StoredSettings::Get(services->settings(), StoredSettings::kGhostCar) != 1) return;
  GhostRuns ghosts = GhostRuns::Load(services->dataFolder(), runtime().log());
  const GhostRun* run = ghosts.Find(carId_, GameModes::selectedMode);
  if (run == nullptr || run->distance.empty()) return;
  const VehicleController& player = *gm->playerController;
  const platform::Vec3 opponentAt =
      gm->opponentController ? gm->opponentController->transform().position() : platform::Vec3{};
  // Create takes the run by value, so the ghost keeps its own copy after the local ghosts object
  // is gone.
  ghost_ = &GhostCar::Create(player.object(), *run, player.transform().position(),
                             player.drivingDirection, opponentAt, *gm);
  ghostShown = true;
}

}  // namespace game
