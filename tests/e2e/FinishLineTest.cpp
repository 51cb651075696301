// A whole race through the game binary: the player's car crossing the finish line hands the
// cameras over to the finish view.
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"

namespace {

TEST(FinishLineRace, ThePlayersCrossingSwitchesToTheFinishView) {
  apptest::TempDir data;
  const apptest::RunResult r = apptest::RunGame(
      {"--headless", "--content", std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic", "--data-dir",
       data.path().string(), "--seed", "7", "--race", "1", "--car", "0", "--script", "-"},
      "until scene == \"Level 1\" 10\n"
      "expect race.isGameRunning == true\n"
      "until race.isGameRunning == false 60\n"
      "expect race.canCarAdd == false\n"
      "expect log contains \"Entered\"\n"
      // The engine speed winds down by 3000 a second of frames, run every 0.05 s.
      "until player.currentRPM <= 0 20\n"
      "expect race.hasPlayerFinished == true\n");
  ASSERT_EQ(r.status, 0) << r.err;
}

}  // namespace
