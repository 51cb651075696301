// dragrace-balance on a small content with a planted dead upgrade stage, a level table too
// short to open the harder modes, and a perfect-shift band that ends well short of the limiter
// (60 % .. 80 % of the gear's top speed) and leaves a robotic release band of 5 degrees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/BalanceTool.h"
#include "support/BalanceRun.h"
#include "support/RunGame.h"

namespace app::balance {
namespace {

using apptest::ReadAll;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kFaults = std::string(DRAGRACE_TEST_FIXTURES) + "/balance-faults";

using ToolRun = apptest::BalanceRun;

ToolRun Balance(std::vector<std::string> args) {
  // A small sweep: two typical races per set, one short career.
  for (const char* a : {"--samples", "2", "--careers", "1", "--career-races", "3"})
    args.push_back(a);
  return apptest::RunBalance(args);
}

// One sweep of the fixture on every core, shared by the tests below.
class BalanceTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("balance-test-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*folder_);
    sweep_ = new ToolRun(Balance({"--content", kFaults, "--quiet", "--csv", Csv("cores")}));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(*folder_, ec);
    delete sweep_;
    delete folder_;
  }
  static std::string Csv(const std::string& name) { return (*folder_ / (name + ".csv")).string(); }

  static inline std::filesystem::path* folder_ = nullptr;
  static inline ToolRun* sweep_ = nullptr;
};

TEST_F(BalanceTool, WarnsOfTheDeadStageAndTheModesNoLevelReaches) {
  const ToolRun& run = *sweep_;
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.out, HasSubstr("warning: engine stage 1 of Tester makes the car only 0.0 % "
                                 "faster (manual, robotic, automatic; on an otherwise stock car)"));
  EXPECT_THAT(run.out, HasSubstr("warning: the robotic mode opens at level 6, but the level table "
                                 "ends at level 3: no level reaches it"));
  EXPECT_THAT(run.out, HasSubstr("warning: the automatic mode opens at level 11, but the level "
                                 "table ends at level 3: no level reaches it"));
  // The stage that does something and the good-start band of this content pass.
  EXPECT_THAT(run.out, Not(HasSubstr("turbo stage 1")));
  EXPECT_THAT(run.out, Not(HasSubstr("good start")));
}

TEST_F(BalanceTool, WarnsWhereAShiftPastTheBandBeatsEveryPerfectShiftOnNitro) {
  const ToolRun& run = *sweep_;
  // On nitro first gear outpulls second, so the limiter beats a band that ends at 80 %.
  EXPECT_THAT(run.out, HasSubstr("warning: Tester (stock, the nitro burning), gear 1: shifting at "
                                 "-96 degrees, past the perfect-shift band -60..10, is faster "
                                 "than any perfect shift (3.133 s against 3.200 s)"));
  // Without nitro second gear outpulls first: shifting before the band wins whatever the band,
  // which the tool reports as a finding of the drive rules, not as a warning.
  EXPECT_THAT(run.out, Not(HasSubstr("warning: Tester (stock, without nitro)")));
  EXPECT_THAT(run.out, HasSubstr("note: Tester (stock, without nitro), gear 1: shifting at 64 "
                                 "degrees, before the perfect-shift band -60..10"));
  // The nitro moves the needle 8 degrees a step: over the 5-degree release band in one go.
  EXPECT_THAT(run.out, HasSubstr("warning: Tester (stock, the nitro burning), gear 1, robotic "
                                 "mode: the needle moves up to 8.0 degrees between two frames, "
                                 "more than the robotic release band -30..-25 is wide"));
  EXPECT_THAT(run.out, Not(HasSubstr("(stock, without nitro), gear 1, robotic")));
}

TEST_F(BalanceTool, OneThreadGivesTheFiguresOfAllCoresAndTheTableAndChart) {
  const std::string chart = (*folder_ / "chart.svg").string();
  const ToolRun one =
      Balance({"--content", kFaults, "--threads", "1", "--csv", Csv("one"), "--svg", chart});
  EXPECT_EQ(one.status, 1) << one.err;
  const std::string csv = ReadAll(Csv("one"));
  EXPECT_THAT(csv, HasSubstr("section,car,opponent,mode,kind,stage,figure,value\n"));
  EXPECT_THAT(csv, HasSubstr("time,Tester,,manual,,,ideal stock,"));
  EXPECT_EQ(csv, ReadAll(Csv("cores")));
  EXPECT_THAT(ReadAll(chart), HasSubstr("<polyline"));
  EXPECT_THAT(one.out, HasSubstr("Race times in seconds"));
  EXPECT_THAT(one.out, HasSubstr("warning: the automatic mode opens at level 11"));
}

TEST(BalanceToolCommandLine, UsageErrorsAndBadContentExitWithTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(BalanceMain({"--samples", "0"}, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("--samples"));
  EXPECT_EQ(BalanceMain({"--content", "/nonexistent/content"}, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("invalid content"));
  EXPECT_EQ(BalanceMain({"--help"}, out, err), 0);
  EXPECT_THAT(out.str(), HasSubstr("usage: dragrace-balance"));
}

}  // namespace
}  // namespace app::balance
