#pragma once
// One race run headless in-process for the balance tool: a fresh runtime with the engine
// modules a race uses, the content's race scene of the mode, the car with the given upgrade
// stages as the garage stores it, an opponent, and the player's car driven by a plan. The
// race, its opponent, its results and its awards are the game's own code.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/balance/DrivingPlan.h"
#include "app/content/GameContent.h"
#include "progress/GameAssets.h"
#include "race/RaceTelemetry.h"

namespace app::balance {

// The five upgrade kinds in shop order, and the installed stage of each (-1: none).
inline constexpr int kUpgradeKinds = 5;
using StageSet = std::array<int32_t, kUpgradeKinds>;
inline constexpr StageSet kStock{-1, -1, -1, -1, -1};

// The installed-upgrades key of a kind's stage for the car.
std::string StageKey(const std::string& carId, int kind);
// The stage list of kind k (shop order: engine, turbo, transmission, nitro, weight).
const std::vector<game::GameHelp::UpgradeParameter>& StagesOfKind(const GameData& data, int kind);
// Every stage of every kind.
StageSet FullStages(const GameData& data);

enum class OpponentChoice {
  Content,    // the game's own draw: the content's randomOpponents and the progress' opponent
  ListEntry,  // entry `opponent` of the list, racing with the player's numbers (the fixed list)
  Template,   // entry `opponent` with the numbers of its own template (random templates)
};

struct RaceSetup {
  // Made, copied and destroyed out of line (RaceTrialRecords.cpp): the balance sources pass
  // them by the thousand.
  RaceSetup();
  ~RaceSetup();
  RaceSetup(const RaceSetup&);
  RaceSetup(RaceSetup&&) noexcept;
  RaceSetup& operator=(const RaceSetup&);
  RaceSetup& operator=(RaceSetup&&) noexcept;

  int car = 0;   // index into the content's car list
  int mode = 1;  // gearbox mode
  // The progress the race starts from; its installed stages of the car count.
  game::GameAssets::ValuesToSave progress;
  OpponentChoice opponentChoice = OpponentChoice::Template;
  int opponent = 0;
  DrivingPlan plan;
  uint32_t seed = 1;  // the game's random generator
  float frameTime = 1.0f / 60.0f;
  // Run on after the player's finish until the opponent is through too (its time).
  bool waitForOpponent = true;
  // Keep the player car's telemetry in the outcome.
  bool keepSamples = false;
};

// A fresh progress record that owns the car with these stages installed.
game::GameAssets::ValuesToSave ProgressWithStages(const GameContent& content, int car,
                                                  const StageSet& stages);

struct RaceOutcome {
  RaceOutcome();
  ~RaceOutcome();
  RaceOutcome(const RaceOutcome&);
  RaceOutcome(RaceOutcome&&) noexcept;
  RaceOutcome& operator=(const RaceOutcome&);
  RaceOutcome& operator=(RaceOutcome&&) noexcept;

  bool finished = false;  // the player's car crossed the finish
  bool won = false;
  float playerTime = 0;
  float opponentTime = -1;  // -1: the opponent did not finish in time
  std::string opponentCarId;
  int32_t perfectShifts = 0;
  bool perfectStart = false;
  bool goodStart = false;
  int32_t topGear = 0;  // the gear the player's car finished in (0-based)
  // What the driver saw of each gear of the car (index 0 = first gear).
  std::vector<GearSeen> gears;
  int32_t money = 0;  // this race's money and score, as the results add them
  int32_t score = 0;
  game::GameAssets::ValuesToSave progress;  // after the results
  // With keepSamples: the player car at every physics step from the green light, as the
  // race's telemetry samples it, the step length and the race distance it was timed over.
  std::vector<game::TelemetrySample> samples;
  float sampleStep = 0;
  float raceDistance = 0;
};

// scratchFolder is the data folder of the run (created, and emptied first): one per thread.
RaceOutcome RunRace(const GameContent& content, const RaceSetup& setup,
                    const std::filesystem::path& scratchFolder);

}  // namespace app::balance
