/*
 * Runs the real game binary with different arguments and judges it from outside, by exit status,
 * standard output, standard error and the files it leaves behind. Information options end with
 * status 0, while a bad option, value or folder ends with status 2 and a reason on standard error.
 * The last tests check where the game finds its content and how it prepares its data folder, with
 * temporary folders keeping the runs apart.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

using apptest::RunGame;
using apptest::RunScript;

namespace {

TEST(CommandLine, HelpAndVersion) {
  auto help = RunGame({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: dragrace"), std::string::npos);
  EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
  EXPECT_NE(help.out.find("--safe-area X,Y,W,H"), std::string::npos);
  EXPECT_NE(help.out.find("--window-size WxH"), std::string::npos);

  auto version = RunGame({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("dragrace ")) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
  EXPECT_NE(version.out.find('.'), std::string::npos) << "a version number: " << version.out;
}

TEST(CommandLine, UsageErrorsExitTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  // Most cases pass "--headless --script -" first, so the rule that headless needs a script is met
  // and the complaint has to come from the option under test. The expected texts are fragments,
  // matched anywhere in standard error.
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--script", "-", "--seed", "abc"}, "--seed: \"abc\" is not a whole number"},
      {{"--headless", "--script", "-", "--seed", "-1"}, "--seed: \"-1\""},
      {{"--headless", "--script", "-", "--frame-dt", "0"}, "--frame-dt: the frame time"},
      {{"--headless", "--script", "-", "--frame-dt", "fast"},
       "--frame-dt: \"fast\" is not a number"},
      {{"--headless", "--script", "-", "--safe-area", "1,2,3"}, "--safe-area: expected X,Y,W,H"},
      {{"--headless", "--script", "-", "--safe-area", "0,0,-5,10"}, "must not be negative"},
      {{"--headless", "--script", "-", "--window-size", "1280"}, "--window-size: expected"},
      {{"--headless", "--script", "-", "--window-size", "0x720"}, "--window-size: expected"},
      {{"--headless", "--script", "-", "--window-size", "800x600x2"}, "--window-size: expected"},
      {{"--headless"}, "--headless needs --script"},
      {{"--headless", "--script", "/nonexistent/script.txt"}, "cannot read the script"},
      {{"--headless", "--script", "-", "--content", "/nonexistent/content"},
       "game.json: cannot be read"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    // Names the arguments in a failure message, since all cases share the same checks.
    SCOPED_TRACE(joined);
    auto r = RunGame(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(CommandLine, FindsTheShippedContentFromAnyFolder) {
  apptest::TempDir data, scratch;
  // The shell moves to the root folder before starting the game, so content looked up relative to
  // the current folder would not be found.
  auto r = apptest::RunShell("cd / && " + apptest::Quote(DRAGRACE_BINARY) +
                                 " --headless --script - --data-dir " +
                                 apptest::Quote(data.path().string()),
                             "until scene == Menu\n", scratch.path());
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(CommandLine, TheDataFolderIsMadeAndHoldsTheLog) {
  apptest::TempDir root;
  // Neither "nested" nor "save" exists yet, so the game has to create both levels.
  std::filesystem::path data = root.path() / "nested" / "save";
  auto r = RunScript("until scene == Menu\n", {}, &data);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_TRUE(std::filesystem::exists(data / "log.txt"));
}

TEST(CommandLine, ADataFolderThatCannotBeMadeIsAUsageError) {
  apptest::TempDir root;
  std::ofstream(root.path() / "file") << "x";
  // The parent of "save" is an ordinary file, so creating the folder fails whatever permissions
  // the test runs with.
  std::filesystem::path data = root.path() / "file" / "save";
  auto r = RunScript("until scene == Menu\n", {}, &data);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot use the data folder"), std::string::npos) << r.err;
}

}  // namespace
