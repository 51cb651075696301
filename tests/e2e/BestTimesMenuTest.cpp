// The best times kept in the data folder, shown once in the garage: the car on show's best in
// every mode.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunGame.h"

namespace {

using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

TEST(BestTimesMenuTest, TheGarageShowsTheStoredBestsOfTheCarOnShow) {
  TempDir data;
  std::ofstream(data.path() / "BestTimes.json")
      << R"({"entries":[{"carId":"stallion","mode":1,"finishTime":12.5,"reactionTime":0.1,)"
      << R"("trapSpeed":180},{"carId":"other","mode":3,"finishTime":9.25}]})";
  const RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
                              "until scene == Menu 10\n"
                              "frames 2\n"
                              "expect menu.garageText.text contains \"Manual 12.500 s\"\n"
                              "expect menu.garageText.text contains \"Automatic -\"\n"
                              "expect menu.garageText.text contains \"Robotic -\"\n"
                              "expect menu.profileText == none\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
