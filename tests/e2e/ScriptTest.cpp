/*
 * Holds the script language to its contract from outside the program: a test feeds commands to a
 * run of the game, then judges it by exit status, printed lines and error text. Commands take
 * effect in order against a game that starts in the splash scene, so scripts first wait with until
 * for the scene they need. Errors name the script line, counted from 1 with blank lines included.
 * A script that ends well exits 0, while a refused line or a failed command exits 1.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

using apptest::RunScript;

namespace {

TEST(Script, StartsInTheSplashAndReachesTheMenu) {
  auto r = RunScript(
      "# a comment, then a blank line\n"
      "\n"
      "expect scene == Splash\n"
      "expect sceneIndex == 0\n"
      "until scene == Menu\n"
      "expect sceneIndex == 1\n"
      "print scene\n"
      "print prefs.startGameTimer\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Matching from the start of the output also proves that until and passing expects print
  // nothing. The timer's value stays open because content sets it.
  EXPECT_TRUE(r.out.starts_with("scene = Menu\nprefs.startGameTimer = ")) << r.out;
}

TEST(Script, TheReadmeExampleRunsFromAShellPipe) {
  apptest::TempDir data, scratch;
  // The doubled backslash leaves a literal \n inside the shell's single quotes, which printf turns
  // into a line break. The script arrives through the pipe, so the input argument below stays
  // empty.
  auto r = apptest::RunShell(
      "printf 'until scene == Menu\\nexpect sceneIndex == 1\\nprint prefs.startGameTimer\\n' | " +
          apptest::Quote(DRAGRACE_BINARY) + " --headless --script - --data-dir " +
          apptest::Quote(data.path().string()),
      "", scratch.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("prefs.startGameTimer = "), std::string::npos);
}

TEST(Script, AFailedExpectationExitsOneWithTheContractMessage) {
  auto r = RunScript("print scene\nexpect scene == Menu\nprint scene\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "scene = Splash\n");  // nothing runs after the failure
  EXPECT_NE(r.err.find("expect failed: line 2: scene = Splash, wanted == Menu\n"),
            std::string::npos)
      << r.err;
}

TEST(Script, ABadLineExitsOneNamingItBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* why;
  };
  // Scripts that open with a valid print show that a later bad line stops the first one too. The
  // frame limit is the same day as the seconds limit at 60 frames a second: 86400 * 60 = 5184000.
  // 2147483648 is one more than a signed 32-bit int holds, so the number must be read without
  // wrapping.
  const Case cases[] = {
      {"print scene\nfly away\n", "line 2: unknown command \"fly\""},
      {"print scene\n\nprint nowhere.x\n", "line 3: unknown path \"nowhere.x\""},
      {"expect scene ~= Menu\n", "line 1: \"~=\" is not one of"},
      {"expect scene ==\n", "line 1: expected \"expect PATH OP VALUE\""},
      {"until scene == \"Level 1\n", "line 1: a double quote is not closed"},
      {"wait soon\n", "line 1: wait must be a number of seconds"},
      {"wait -1\n", "line 1: wait must be a number of seconds"},
      {"frames 1.5\n", "line 1: frames must be a whole number"},
      {"until scene == Menu never\n", "line 1: the time-out must be a number"},
      {"key Hyperspace down\n", "line 1: \"Hyperspace\" is not a key"},
      {"key Space sideways\n", "line 1: a key goes \"down\" or \"up\""},
      {"click scene\n", "line 1: click needs an interface element"},
      {"print race..pause\n", "line 1: the path \"race..pause\" has an empty name"},
      {"quit now\n", "line 1: expected \"quit\""},
      // No line may ask for more than one day of game time.
      {"print scene\nwait 1e39\n", "line 2: wait of 1e39 seconds is more than 86400"},
      {"wait 86400.5\n", "line 1: wait of 86400.5 seconds is more than 86400"},
      {"until scene == Menu 1e39\n", "line 1: the time-out of 1e39 seconds is more than 86400"},
      {"frames 2147483648\n", "line 1: frames 2147483648 is more than 5184000"},
  };
  for (const Case& c : cases) {
    // The cases share the checks below, so a failure needs the script's text to tell which one
    // broke.
    SCOPED_TRACE(c.script);
    auto r = RunScript(c.script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  }
}

TEST(Script, WaitRunsWholeFramesRoundedUp) {
  // With 0.25 s frames, wait 1 takes 4 frames, wait 0.3 needs 1.2 and so takes 2, and frames 2
  // adds 0.5 s. A quarter is exact in binary floating point, so the sums can be compared with ==.
  auto r = RunScript(
      "wait 1\n"
      "expect time == 1\n"
      "wait 0.3\n"  // two frames of 0.25 s
      "expect time == 1.5\n"
      "frames 2\n"
      "expect time == 2\n"
      "wait 0\n"
      "expect time == 2\n",
      {"--frame-dt", "0.25"});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Script, UntilFailsAfterItsTimeOutWithTheLastValue) {
  // The quotes keep the two-word scene name one value, and the 0.5 after them is the time-out. The
  // game gets as far as the menu in that time, so the message must show Menu rather than the
  // splash the wait began in.
  auto r = RunScript("until scene == \"Level 1\" 0.5\n", {"--frame-dt", "0.1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 1: until timed out after 0.5 s: scene = Menu, wanted == Level 1"),
            std::string::npos)
      << r.err;
}

TEST(Script, ComparisonsAndValueForms) {
  // Numeric comparison is what makes 1 equal 1.0, though the texts differ. A known path with
  // nothing behind it reads as none, while an unknown path is refused as an error.
  auto r = RunScript(
      "until scene == Menu\n"
      "expect sceneIndex >= 1\n"
      "expect sceneIndex < 10\n"  // as numbers: 1 < 10 (as text "1" < "10" too)
      "expect sceneIndex != 01.5\n"
      "expect sceneIndex == 1.0\n"  // numbers compare as numbers
      "expect scene contains enu\n"
      "expect scene != \"Level 1\"\n"
      "expect timeScale == 1\n"
      "expect mode == 1\n"           // every run starts in the manual mode
      "expect race.pause == none\n"  // no race in the menu
      "expect player.carInfo.MaxSpeed == none\n"
      "expect file contains currentMoney\n"  // the menu saved the first run's progress
      "expect log contains \"\"\n"
      "print timeScale\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "timeScale = 1\n");
}

TEST(Script, PauseResumeKeysAndQuit) {
  auto r = RunScript(
      "until scene == Menu\n"
      "app-pause\n"
      "frames 3\n"
      "app-resume\n"
      "key Space down\n"
      "key Space up\n"
      "print scene\n"
      "quit\n"
      "expect scene == Splash\n");  // never reached
  // If quit let the script go on, the last expect would fail in the menu and turn this status into
  // 1.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "scene = Menu\n");
}

TEST(Script, ScreenshotsNeedAWindow) {
  apptest::TempDir dir;
  auto r = RunScript("screenshot " + (dir.path() / "shot.png").string() + "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 1: screenshot failed: screenshots need a window"), std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

TEST(Script, ClickOnAnUnsetElementFails) {
  // A quality button's captured sprite stays unset while its button tints by colour.
  const std::string path = "ui.menuUI.settingsMenu.graphicsButtons.0.normSprite";
  auto r = RunScript("until scene == Menu\nclick " + path + "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 2: " + path + " is unset"), std::string::npos) << r.err;
}

TEST(Script, AScriptFileWorksLikeStandardInput) {
  apptest::TempDir dir;
  auto file = dir.path() / "run.txt";
  // The stream is a temporary, closed at the end of this statement, so the whole script is on disk
  // before the game opens it.
  std::ofstream(file) << "until scene == Menu\nprint sceneIndex\n";
  auto r = apptest::RunGame(
      {"--headless", "--script", file.string(), "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "sceneIndex = 1\n");
}

}  // namespace
