// Races played end to end through the game binary: headless, entered with --race, driven by an
// automation script, with the small content folders of tests/fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {

using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

// The std::string comes first because two character literals can't be joined with +.
std::string FixtureDir(const std::string& name) {
  return std::string(DRAGRACE_TEST_FIXTURES) + "/" + name;
}

// Runs one race in the game binary and returns its exit status and output. The fixed default seed
// gives every test the same one, and an empty dataDir selects a fresh folder, so no saved progress
// carries over between tests.
RunResult Race(const std::string& fixture, const std::string& script, int car = 0,
               const std::string& dataDir = "", int mode = 1, int seed = 7) {
  // Lives until RunGame has returned, so the folder outlasts the run that uses it.
  TempDir data;
  return RunGame({"--headless", "--content", FixtureDir(fixture), "--data-dir",
                  dataDir.empty() ? data.path().string() : dataDir, "--seed", std::to_string(seed),
                  "--race", std::to_string(mode), "--car", std::to_string(car), "--script", "-"},
                 script);
}

// The value of "PATH = VALUE" in the printed lines.
std::string PrintedValue(const std::string& out, const std::string& path) {
  // The " = " keeps a path from matching a longer one that merely begins with it. The first match
  // in the output counts, so a path should be printed once.
  const std::string key = path + " = ";
  const size_t at = out.find(key);
  // An unprinted path gives an empty string, on which std::stof throws, so the calling test fails
  // instead of comparing a made-up number.
  if (at == std::string::npos) return "";
  const size_t end = out.find('\n', at);
  // For "a.b = 12" and a newline, at is 0, the key has 6 characters and end is 8, leaving 2
  // characters: "12". Without a closing newline substr stops at the end of the text.
  return out.substr(at + key.size(), end - at - key.size());
}

// Replays the car's motion in a small loop and compares the time with the one the game printed.
// The script confirms that the car stayed in its first gear and had no perfect start, since either
// would break the loop's model.
TEST(RaceScriptTest, AManualRaceWithoutShiftingEndsAtThePredictedTime) {
  const RunResult r = Race("race-basic",
                           "until scene == \"Level 1\" 10\n"
                           "until race.hasPlayerFinished == true 60\n"
                           "print race.playerTime\n"
                           "print race.finishFlagDistance\n"
                           "print player.position.y\n"
                           "print race.playerSpawnPoint.position.y\n"
                           "expect player.currentTransmission == 0\n"
                           "expect race.playerPerfectStart == false\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // First gear of the "tester" car: Acceleration 100 and Power div Mass 0 give 0.5 more speed
  // per physics step of 0.02 s, up to the gear's 50; the car covers 0.3 x speed per second and
  // finishes within 1.0 of the point finishFlagDistance ahead of its spawn point.
  const float finish = std::stof(PrintedValue(r.out, "race.finishFlagDistance"));
  const float dy = std::stof(PrintedValue(r.out, "race.playerSpawnPoint.position.y")) -
                   std::stof(PrintedValue(r.out, "player.position.y"));
  // The finish is a distance, so a height difference uses up part of the 1.0: with dy = 0.6 the
  // car finishes 0.8 before the point, with dy = 0 a full 1.0 before it. The formula needs dy
  // between -1 and 1; beyond that the root is not a number and the loop doesn't run.
  const float reach = finish - std::sqrt(1.0f - dy * dy);
  float x = 0, v = 0;
  int steps = 0;
  // Position moves before speed, so the first step covers nothing. For a finish 60 away and dy =
  // 0, reach is 59: after 100 steps x is 14.85 and v is 50, then each step adds 0.3, so 148 more
  // are needed, 248 steps or 4.96 s.
  while (x < reach) {
    x += v * 0.3f * 0.02f;
    v = std::min(v + 0.5f, 50.0f);
    ++steps;
  }
  const float predicted = static_cast<float>(steps) * 0.02f;
  // Two frames at 60 per second, about 0.033 s, leave room for the finish being noticed on a frame
  // and not on the exact physics step.
  EXPECT_NEAR(std::stof(PrintedValue(r.out, "race.playerTime")), predicted, 2.0f / 60.0f)
      << "predicted " << predicted;
}

// The pedal goes down once the timer value reaches 0.3 and stays down until the game starts; that
// hold has to count as perfect and not also as good. The closing speed check shows the boost: at
// the usual 0.5 per step, a speed of 9 would take 18 steps.
TEST(RaceScriptTest, HoldingTheLaunchPedalIntoTheBandGivesAPerfectStart) {
  const RunResult r = Race("race-basic",
                           "until scene == \"Level 1\" 10\n"
                           "until race.currentTimerValue >= 0.3 20\n"
                           "press ui.inGameUI.gameUI.gasButton2\n"
                           "expect race.pressGas2 == true\n"
                           "until race.gameStarted == true 5\n"
                           "release ui.inGameUI.gameUI.gasButton2\n"
                           "expect race.pressGas2 == false\n"
                           "expect race.playerPerfectStart == true\n"
                           "expect race.playerGoodStart == false\n"
                           "expect log contains \"Gass down\"\n"
                           "expect log contains \"Gass up\"\n"
                           "until player.startDriving == true 5\n"
                           "expect player.currentSpeed >= 9\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// Checks the order of events as well as the sums. The rival's line is filled in when he finishes,
// but the results stay hidden until the player arrives too. With both bonuses at $0 the total
// equals the race's $25, and 10000 + 25 = 10025 must appear both in the running progress and in
// the saved file.
TEST(RaceScriptTest, AFasterRandomOpponentWinsAndTheResultsShowTheLosersMoney) {
  const RunResult r = Race("race-lose",
                           "until scene == \"Level 1\" 10\n"
                           "until race.hasOpponentFinished == true 60\n"
                           "expect race.hasPlayerFinished == false\n"
                           "expect ui.inGameUI.gameOver.firstPlayerStats contains \"Rival         "
                           "|       Time - \"\n"
                           "expect ui.inGameUI.gameOver.mainObject == false\n"
                           "until race.hasPlayerFinished == true 60\n"
                           "expect ui.inGameUI.gameOver.mainObject == true\n"
                           "expect ui.inGameUI.gameOver.secondPlace.activeSelf == true\n"
                           "expect ui.inGameUI.gameOver.firstPlace.activeSelf == false\n"
                           "expect ui.inGameUI.gameOver.secondPlaceTxt contains \"2nd \"\n"
                           "expect ui.inGameUI.gameOver.secondPlayerStats contains \"You         "
                           "|       \"\n"
                           "expect ui.inGameUI.gameOver.raceProfit == $25\n"
                           "expect ui.inGameUI.gameOver.perfectShifts == $0\n"
                           "expect ui.inGameUI.gameOver.distanceBonus == $0\n"
                           "expect ui.inGameUI.gameOver.generalRaceProfit == +$25\n"
                           "expect race.loseCounter == 1\n"
                           // The menu's first run starts the player with 10000.
                           "expect progress.currentMoney == 10025\n"
                           "expect file contains \"\\\"currentMoney\\\":10025\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// The clock is caught at 0.5 or just after, and 0.05 is allowed for the frames around the click.
// The script's wait goes on while timeScale is 0, so three waited seconds would show up if the
// clock still ran. One second after resuming it should read about 1.5, hence the bound of 1.4.
TEST(RaceScriptTest, PausingStopsTheRaceClock) {
  const RunResult r = Race("race-basic",
                           "until scene == \"Level 1\" 10\n"
                           "until race.playerTime >= 0.5 20\n"
                           "click ui.inGameUI.gameUI.pauseButton\n"
                           "expect race.pause == true\n"
                           "expect timeScale == 0\n"
                           "expect ui.inGameUI.pauseMenu.mainObject == true\n"
                           "wait 3\n"
                           "expect race.playerTime < 0.55\n"
                           "click ui.inGameUI.pauseMenu.resumeButton\n"
                           "expect timeScale == 1\n"
                           "wait 1\n"
                           "expect race.playerTime > 1.4\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// The finish flag must be seen false again after the retry; otherwise the second wait for it could
// be met by the first race's result. The count then goes from 1 to 2, which shows that it outlived
// the restart.
TEST(RaceScriptTest, RetryingKeepsTheWinAndLossCounts) {
  const RunResult r = Race("race-basic",
                           "until scene == \"Level 1\" 10\n"
                           "until race.hasPlayerFinished == true 60\n"
                           "until ui.inGameUI.gameOver.retryButton == true 5\n"
                           "expect race.winCounter == 1\n"
                           "expect ui.inGameUI.gameOver.restart == false\n"
                           "click ui.inGameUI.gameOver.retryButton\n"
                           "frames 2\n"
                           "expect scene == \"Level 1\"\n"
                           "expect race.hasPlayerFinished == false\n"
                           "expect race.winCounter == 1\n"
                           "until race.hasPlayerFinished == true 60\n"
                           "expect race.winCounter == 2\n"
                           "expect race.loseCounter == 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(RaceScriptTest, ACarThatDoesNotArriveInTimeEndsTheScriptByItsTimeOut) {
  // The tester needs some seconds for the 60 units to the finish.
  const RunResult r = Race("race-basic",
                           "until scene == \"Level 1\" 10\n"
                           "until race.gameStarted == true 20\n"
                           "until race.hasPlayerFinished == true 1\n");
  // A script that fails ends with status 1, unlike the 2 for refused options, and the message
  // names the script line that ran out of time, here the third with its limit of 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

// Car 9 passes the option check, which doesn't know the list, so the race scene loads first and
// only then gives up. The run still ends with status 0, as the script's expectations are met.
TEST(RaceScriptTest, ASelectedCarOutsideTheListReturnsToTheMenu) {
  const RunResult r = Race("race-basic",
                           "until scene == \"Level 1\" 10\n"
                           "until scene == Menu 10\n"
                           "expect log contains \"is not in the car list\"\n",
                           9);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(RaceScriptTest, TheRaceOptionsAreChecked) {
  TempDir data;
  // In turn: an unknown mode, a negative car, a car that isn't a number, and a car without a race.
  // Each row needs at least two entries, because the failure message reads args[0] and args[1].
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--race", "4"},
                                             {"--race", "1", "--car", "-1"},
                                             {"--race", "1", "--car", "x"},
                                             {"--car", "0"}}) {
    std::vector<std::string> all{"--headless", "--data-dir", data.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    const RunResult r = RunGame(all);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
  }
}

}  // namespace
