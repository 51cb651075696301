// What a run leaves on disk when its script ends right after a change: the game's last calls
// and the writes still on their way are done before the process goes, however it frees its
// memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {

using apptest::Printed;
using apptest::ReadAll;
using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

RunResult RunIn(const TempDir& data, const std::string& script,
                std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--headless", "--data-dir", data.path().string(), "--script", "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args, script);
}

TEST(RunEndTest, ASettingChangedByTheLastLineIsOnDiskForTheNextRun) {
  TempDir data;
  const RunResult first = RunIn(data,
                                "until scene == Menu 10\n"
                                "click ui.menuUI.mainMenu.settingsButton\n"
                                "click settings.ghostSwitch\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const RunResult again = RunIn(data,
                                "until scene == Menu 10\n"
                                "print prefs.ghost_car\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Printed(again.out, "prefs.ghost_car"), "0");
  // The log's last line is whole.
  const std::string log = ReadAll(data.path() / "log.txt");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
}

TEST(RunEndTest, ARaceEndedWithTheScriptKeepsItsResultAndTheTelemetryOfEveryStep) {
  const std::string fixture = std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic";
  TempDir data;
  TempDir out;
  // Finished: the money the race brought is stored.
  const RunResult finished = RunIn(data,
                                   "until race.hasPlayerFinished == true 60\n"
                                   "print progress.currentMoney\n",
                                   {"--content", fixture, "--race", "1"});
  ASSERT_EQ(finished.status, 0) << finished.err;
  const RunResult money =
      RunIn(data, "until scene == Menu 10\nprint progress.currentMoney\n", {"--content", fixture});
  ASSERT_EQ(money.status, 0) << money.err;
  EXPECT_EQ(Printed(money.out, "progress.currentMoney"),
            Printed(finished.out, "progress.currentMoney"));

  // Left in the middle: the steps sampled so far are written as the race scene goes.
  const std::string csv = (out.path() / "run.csv").string();
  const RunResult midway = RunIn(data,
                                 "until scene == \"Level 1\" 10\n"
                                 "until telemetry.steps > 40 60\n"
                                 "print telemetry.steps\n",
                                 {"--content", fixture, "--race", "1", "--telemetry", csv});
  ASSERT_EQ(midway.status, 0) << midway.err;
  const std::string rows = ReadAll(csv);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), '\n');
  size_t lines = 0;
  for (char c : rows) lines += c == '\n';
  EXPECT_EQ(std::to_string(lines - 1), Printed(midway.out, "telemetry.steps"));
}

}  // namespace
