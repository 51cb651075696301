// A race played twice with the same seed through the game binary: the time slip, the stored
// best times and ghost, and the --telemetry file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/SettingsStore.h"
#include "support/RunGame.h"

namespace {

using apptest::Printed;
using apptest::ReadAll;
using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

// The value of a column in the row of a step (1-based), as written.
std::string Cell(const std::string& csv, int step, const std::string& column) {
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  std::vector<std::string> header;
  std::stringstream h(line);
  for (std::string c; std::getline(h, c, ',');) header.push_back(c);
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::stringstream r(line);
    for (std::string c; std::getline(r, c, ',');) cells.push_back(c);
    if (cells.size() != header.size() || cells[1] != std::to_string(step)) continue;
    for (size_t i = 0; i < header.size(); ++i) {
      if (header[i] == column) return cells[i];
    }
  }
  return "";
}

size_t Rows(const std::string& csv) {
  size_t n = 0;
  for (char c : csv) n += c == '\n';
  return n == 0 ? 0 : n - 1;  // the header
}

// A manual race of the tester car with one up-shift inside the perfect band.
const char* kRace =
    "until scene == \"Level 1\" 10\n"
    "until player.startDriving == true 20\n"
    "frames 3\n"
    "print telemetry.steps\n"
    "print player.currentSpeed\n"
    "until player.currentSpeed >= 30 20\n"
    "click ui.inGameUI.gameUI.dashboards.0.nextGearButton\n"
    "until race.hasPlayerFinished == true 60\n"
    "print race.playerTime\n"
    "print telemetry.newBest\n"
    "print telemetry.bestFinishTime\n"
    "print telemetry.ghostShown\n"
    "print telemetry.player.reactionTime\n"
    "print telemetry.player.sixtyFootTime\n"
    "print telemetry.player.quarterTime\n"
    "print telemetry.player.halfTime\n"
    "print telemetry.player.threeQuarterTime\n"
    "print telemetry.player.finishTime\n"
    "print telemetry.player.trapSpeed\n"
    "print telemetry.player.shifts.0.gear\n"
    "print telemetry.player.shifts.0.timing\n"
    "print telemetry.player.shifts.0.speed\n"
    "print telemetry.player.shifts.1.gear\n"
    "until race.hasOpponentFinished == true 60\n"
    "print telemetry.opponent.finishTime\n"
    "print race.opponentTime\n"
    "print telemetry.recording\n"
    "print telemetry.steps\n"
    "print player.currentSpeed\n"
    // The results' time-slip view, opened and closed as a player does.
    "print slip.newBestText.active\n"
    "until ui.inGameUI.gameOver.mainObject == true 10\n"
    "expect slip.panel.active == false\n"
    "click slip.openButton\n"
    "expect slip.panel.active == true\n"
    "expect slip.chartPieces > 20\n"
    "print slip.playerColumn.text\n"
    "click slip.closeButton\n"
    "expect slip.panel.active == false\n";

RunResult Race(const TempDir& data, const std::string& csv) {
  return RunGame({"--headless", "--content", std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic",
                  "--data-dir", data.path().string(), "--seed", "7", "--race", "1", "--car", "0",
                  "--telemetry", csv, "--script", "-"},
                 kRace);
}

TEST(TimeSlipTest, TwoRacesWithTheSameSeedGiveOneSlipOneBestAndTheTelemetryOfEveryStep) {
  TempDir data;
  TempDir out;
  const std::string firstCsv = (out.path() / "first.csv").string();
  const std::string secondCsv = (out.path() / "second.csv").string();
  const RunResult first = Race(data, firstCsv);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string& o = first.out;

  // The slip: every mark in order, the finish as the results count it, three decimals' worth
  // of resolution from the interpolated physics steps.
  const float reaction = std::stof(Printed(o, "telemetry.player.reactionTime"));
  const float sixty = std::stof(Printed(o, "telemetry.player.sixtyFootTime"));
  const float quarter = std::stof(Printed(o, "telemetry.player.quarterTime"));
  const float half = std::stof(Printed(o, "telemetry.player.halfTime"));
  const float threeQuarter = std::stof(Printed(o, "telemetry.player.threeQuarterTime"));
  const float finish = std::stof(Printed(o, "telemetry.player.finishTime"));
  EXPECT_GE(reaction, 0.0f);
  EXPECT_LT(reaction, sixty);
  EXPECT_LT(sixty, quarter);
  EXPECT_LT(quarter, half);
  EXPECT_LT(half, threeQuarter);
  EXPECT_LT(threeQuarter, finish);
  EXPECT_EQ(Printed(o, "telemetry.player.finishTime"), Printed(o, "race.playerTime"));
  EXPECT_EQ(Printed(o, "telemetry.opponent.finishTime"), Printed(o, "race.opponentTime"));
  // Over the last stretch the tester runs in second gear, below its top speed of 100.
  const float trap = std::stof(Printed(o, "telemetry.player.trapSpeed"));
  EXPECT_GT(trap, 50.0f);
  EXPECT_LE(trap, 100.0f);
  EXPECT_EQ(Printed(o, "telemetry.player.shifts.0.gear"), "2");
  EXPECT_EQ(Printed(o, "telemetry.player.shifts.0.timing"), "Perfect");
  EXPECT_GE(std::stof(Printed(o, "telemetry.player.shifts.0.speed")), 30.0f);
  EXPECT_EQ(Printed(o, "telemetry.player.shifts.1.gear"), "none");

  // The first race of the car and mode is a best, and its run is kept for the ghost.
  EXPECT_EQ(Printed(o, "telemetry.newBest"), "true");
  EXPECT_EQ(Printed(o, "telemetry.bestFinishTime"), Printed(o, "race.playerTime"));
  EXPECT_EQ(Printed(o, "telemetry.ghostShown"), "false");
  const std::string best = ReadAll(data.path() / "BestTimes.json");
  EXPECT_NE(
      best.find("\"carId\":\"tester\",\"mode\":1,\"finishTime\":" + Printed(o, "race.playerTime")),
      std::string::npos)
      << best;
  const std::string ghost = ReadAll(data.path() / "Ghosts.json");
  EXPECT_NE(ghost.find("\"carId\":\"tester\""), std::string::npos);
  EXPECT_LT(ghost.size(), 8000u);

  // One row per sampled step, and the rows carry what the script saw at the same step.
  const std::string csv = ReadAll(firstCsv);
  EXPECT_EQ(csv.substr(0, csv.find('\n')).substr(0, 25), "race,step,time,player_spe");
  EXPECT_EQ(Rows(csv), std::stoul(Printed(o, "telemetry.steps")));
  const size_t early = o.find("telemetry.steps = ");
  const std::string earlyOut = o.substr(0, o.find("race.playerTime"));
  const int earlyStep = std::stoi(earlyOut.substr(early + 18));
  const std::string earlySpeed = earlyOut.substr(earlyOut.find("player.currentSpeed = ") + 22);
  EXPECT_EQ(Cell(csv, earlyStep, "player_speed") + "\n", earlySpeed);
  const int lastStep = std::stoi(Printed(o, "telemetry.steps"));
  EXPECT_EQ(Cell(csv, lastStep, "player_speed"), Printed(o, "player.currentSpeed"));
  EXPECT_EQ(Cell(csv, lastStep, "race"), "1");
  EXPECT_EQ(Printed(o, "telemetry.recording"), "false");
  EXPECT_EQ(Printed(o, "slip.newBestText.active"), "true");
  char finishText[32];
  std::snprintf(finishText, sizeof finishText, "%.3f", finish);
  EXPECT_NE(o.find(finishText, o.find("slip.playerColumn.text")), std::string::npos) << o;

  // The same race again: the same slip, no new best, the ghost of the first run beside the
  // player, and not one sample changed by it.
  const RunResult second = Race(data, secondCsv);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(Printed(second.out, "race.playerTime"), Printed(o, "race.playerTime"));
  EXPECT_EQ(Printed(second.out, "telemetry.player.trapSpeed"),
            Printed(o, "telemetry.player.trapSpeed"));
  EXPECT_EQ(Printed(second.out, "telemetry.newBest"), "false");
  EXPECT_EQ(Printed(second.out, "telemetry.bestFinishTime"), Printed(o, "race.playerTime"));
  EXPECT_EQ(Printed(second.out, "telemetry.ghostShown"), "true");
  EXPECT_EQ(Printed(second.out, "slip.newBestText.active"), "false");
  EXPECT_EQ(ReadAll(secondCsv), csv);

  // Switched off in the settings, the ghost stays away.
  platform::SettingsStore(data.path() / platform::SettingsStore::kFileName, nullptr)
      .SetInt("ghost_car", 0);
  const RunResult third = Race(data, (out.path() / "third.csv").string());
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(Printed(third.out, "telemetry.ghostShown"), "false");
}

TEST(TimeSlipTest, ATelemetryFileThatCannotBeWrittenIsAUsageError) {
  TempDir data;
  const RunResult r =
      RunGame({"--headless", "--data-dir", data.path().string(), "--telemetry",
               (data.path() / "no-such-folder" / "t.csv").string(), "--script", "-"},
              "quit\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("telemetry file"), std::string::npos) << r.err;
}

}  // namespace
