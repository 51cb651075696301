// dragrace-balance --telemetry on a run the game recorded, and on malformed files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/BalanceRun.h"
#include "support/RunGame.h"

namespace app::balance {
namespace {

using apptest::ReadAll;
using apptest::TempDir;
using ::testing::HasSubstr;

const std::string kContent = std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic";

using ToolRun = apptest::BalanceRun;
using apptest::RunBalance;

// The game's own time slip of the race, printed once both cars are through.
std::string PrintSlip() {
  std::string prints = "until race.hasOpponentFinished == true 60\n";
  for (const char* path :
       {"player.reactionTime", "player.sixtyFootTime", "player.quarterTime", "player.halfTime",
        "player.threeQuarterTime", "player.finishTime", "player.trapSpeed", "player.shifts.0.time",
        "player.shifts.0.speed", "player.shifts.0.timing", "opponent.finishTime"}) {
    prints += std::string("print telemetry.") + path + "\n";
  }
  return prints;
}

// Two manual races of one run. The first taps on the step the speed passes the perfect band's
// end (75 % of 50): the needle the tap is judged on still shows the step before, in the band,
// so the game counts it perfect. The second shifts late, past the band.
std::string TwoRaces() {
  return "until scene == \"Level 1\" 10\n"
         "until player.startDriving == true 20\n"
         "until player.currentSpeed >= 37.6 20\n"
         "click ui.inGameUI.gameUI.dashboards.0.nextGearButton\n" +
         PrintSlip() +
         "until ui.inGameUI.gameOver.retryButton == true 5\n"
         "click ui.inGameUI.gameOver.retryButton\n"
         "frames 2\n"
         "until player.startDriving == true 20\n"
         "until player.currentSpeed >= 48 20\n"
         "click ui.inGameUI.gameUI.dashboards.0.nextGearButton\n" +
         PrintSlip();
}

// The value the script printed for a path in race 1 (the first print) or race 2 (the last).
float Printed(const std::string& out, const std::string& path, int race) {
  const std::string key = path + " = ";
  const size_t at = race == 1 ? out.find(key) : out.rfind(key);
  if (at == std::string::npos) return NAN;
  return std::stof(out.substr(at + key.size()));
}

// The tool's CSV as section -> "figure@gear" -> value.
std::map<std::string, std::map<std::string, std::string>> Figures(const std::string& csv) {
  std::map<std::string, std::map<std::string, std::string>> figures;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string c; std::getline(row, c, ',');) cells.push_back(c);
    if (line.back() == ',') cells.emplace_back();
    if (cells.size() != 8) continue;
    figures[cells[0]][cells[6] + "@" + cells[5]] = cells[7];
  }
  return figures;
}

TEST(TelemetryReport, ARecordedRunReadsBackAsTheGameTimedIt) {
  TempDir folder;
  const std::string run = (folder.path() / "run.csv").string();
  const apptest::RunResult game = apptest::RunGame(
      {"--headless", "--content", kContent, "--data-dir", (folder.path() / "data").string(),
       "--race", "1", "--telemetry", run, "--script", "-"},
      TwoRaces());
  ASSERT_EQ(game.status, 0) << game.err;

  const std::string csv = (folder.path() / "report.csv").string();
  const std::string svg = (folder.path() / "report.svg").string();
  const ToolRun tool = RunBalance(
      {"--telemetry", run, "--content", kContent, "--threads", "2", "--csv", csv, "--svg", svg});
  ASSERT_EQ(tool.status, 0) << tool.err;
  EXPECT_THAT(tool.out, HasSubstr("Race 1: Tester, manual mode, stock, against Slowpoke"));
  EXPECT_THAT(tool.out, HasSubstr("Race 2: Tester, manual mode, stock, against Slowpoke"));

  auto figures = Figures(ReadAll(csv));
  const std::string& o = game.out;
  for (int race : {1, 2}) {
    SCOPED_TRACE("race " + std::to_string(race));
    auto& f = figures["race " + std::to_string(race)];
    auto tool = [&](const std::string& figure) { return std::stof(f.at(figure)); };
    // The marks by the game's slip rules, from the samples alone.
    for (const auto& [figure, path] : {std::pair{"player reaction@", "reactionTime"},
                                       {"player 60 ft@", "sixtyFootTime"},
                                       {"player quarter@", "quarterTime"},
                                       {"player half@", "halfTime"},
                                       {"player three quarters@", "threeQuarterTime"},
                                       {"player trap speed@", "trapSpeed"},
                                       {"player shift time@1", "shifts.0.time"},
                                       {"player shift speed@1", "shifts.0.speed"}}) {
      EXPECT_NEAR(tool(figure), Printed(o, std::string("telemetry.player.") + path, race), 1e-3)
          << figure;
    }
    // The race clock counts frames, the samples physics steps: within a step and a frame.
    EXPECT_NEAR(tool("player finish@"), Printed(o, "telemetry.player.finishTime", race), 0.04);
    EXPECT_NEAR(tool("opponent finish@"), Printed(o, "telemetry.opponent.finishTime", race), 0.04);
    EXPECT_EQ(f.at("player shift to gear@1"), "2");
    EXPECT_EQ(f.at("player shift perfect@1"), race == 1 ? "1" : "0");
    // Beside it the ideal driver of the same car and mode, and what the shift alone cost.
    EXPECT_LE(tool("ideal finish@"), tool("player finish@"));
    EXPECT_TRUE(std::isfinite(tool("player shift time lost@1")));
  }
  EXPECT_THAT(o, HasSubstr("telemetry.player.shifts.0.timing = Perfect"));
  EXPECT_THAT(o, HasSubstr("telemetry.player.shifts.0.timing = Late"));
  EXPECT_EQ(figures["race 1"].at("ideal finish@"), figures["race 2"].at("ideal finish@"));
  EXPECT_THAT(ReadAll(svg), HasSubstr("Race 2: Tester, manual mode, stock"));
}

// A line of the game's format: race, step, time, both cars, what was raced.
std::string Row(int race, int step, const std::string& speed = "1", const std::string& mode = "1",
                const std::string& car = "tester") {
  return std::to_string(race) + "," + std::to_string(step) + "," + std::to_string(step * 0.02) +
         "," + speed + ",100,1,3,0,1," + "1,100,1,3,0,1," + mode + ",59," + car +
         ",0/0/0/0/0,slowpoke\n";
}

TEST(TelemetryReport, AMalformedFileIsRefusedNamingTheLineAndTheFault) {
  const std::string header =
      "race,step,time,player_speed,player_rpm,player_gear,player_nitro,player_nitro_on,"
      "player_distance,opponent_speed,opponent_rpm,opponent_gear,opponent_nitro,"
      "opponent_nitro_on,opponent_distance,mode,race_distance,player_car,player_stages,"
      "opponent_car\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: no header line: the file is empty"},
      {"race,step,time\n", "line 1: no column player_speed"},
      {header + Row(1, 1) + Row(1, 2, "fast"), "line 3: player_speed is \"fast\", not a number"},
      {header + Row(1, 1) + "1,2,0.04\n", "line 3: 3 cells where the header has 20"},
      {header + Row(1, 1) + Row(1, 3), "line 3: step 3 follows step 1 of race 1"},
      {header + Row(1, 1) + Row(2, 2), "line 3: race 2 starts at step 2, not 1"},
      {header + Row(2, 1) + Row(1, 1), "line 3: race 1 follows race 2"},
      {header + Row(1, 1) + Row(1, 2, "1", "2"), "line 3: mode changes within race 1"},
      {header + Row(1, 1, "1", "4"), "line 2: mode is \"4\", not a gearbox mode 1, 2 or 3"},
      {header + "1,1,\"0.02\n", "line 2: a double quote is not closed"},
      {header + Row(1, 1, "1", "1", "nobody"),
       "line 2: the car nobody of race 1 is not in the car list of the content"},
  };
  TempDir folder;
  const std::string file = (folder.path() / "bad.csv").string();
  for (const auto& [text, fault] : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const ToolRun run = RunBalance({"--telemetry", file, "--content", kContent});
    EXPECT_EQ(run.status, 2) << fault;
    EXPECT_THAT(run.err, HasSubstr("dragrace-balance: " + file + " " + fault));
  }
  const ToolRun missing =
      RunBalance({"--telemetry", (folder.path() / "none.csv").string(), "--content", kContent});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("none.csv: cannot be read"));
}

}  // namespace
}  // namespace app::balance
