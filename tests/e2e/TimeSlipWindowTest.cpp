// The time-slip chart and the ghost car in a real window (a virtual display of xvfb-run):
// screenshots of the results' chart and of a race with and without the stored ghost, checked
// for the colours that only they put on the screen. Built only with the desktop backend
// (DRAGRACE_DESKTOP): the sanitizer build goes without a window.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/SettingsStore.h"
#include "support/Picture.h"
#include "support/RunGame.h"
#include "support/VirtualDisplay.h"

namespace {

using apptest::Quote;
using apptest::RunGame;
using apptest::RunResult;
using apptest::RunShell;
using apptest::TempDir;
using desktoptest::Picture;
using desktoptest::Rgb;

const std::string kFixture = std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic";

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

RunResult RunInWindow(const std::filesystem::path& data, const std::string& script) {
  TempDir scratch;
  const std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " +
                          Quote(DRAGRACE_BINARY) + " --content " + Quote(kFixture) +
                          " --data-dir " + Quote(data.string()) +
                          " --seed 7 --race 1 --car 0 --script -";
  return RunShell(cmd, script, scratch.path());
}

// Pixels of the picture within the rectangle (origin bottom left) that match.
int Count(const Picture& p, int x0, int y0, int x1, int y1, bool (*match)(Rgb)) {
  int n = 0;
  for (int y = y0; y < y1 && y < p.height; ++y)
    for (int x = x0; x < x1 && x < p.width; ++x) n += match(p.At(x, y)) ? 1 : 0;
  return n;
}

bool PlayerLine(Rgb c) { return c[0] > 230 && c[1] > 120 && c[1] < 165 && c[2] < 60; }
bool OpponentLine(Rgb c) { return c[2] > 230 && c[0] > 60 && c[0] < 120 && c[1] > 130; }
// The ghost: the red body at a third of its strength over the grey road.
bool GhostRed(Rgb c) { return c[0] > 80 && c[0] < 165 && c[0] - c[1] > 35 && c[0] - c[2] > 30; }

TEST(TimeSlipWindowTest, TheChartAndTheGhostShowInAWindow) {
  if (!HaveVirtualDisplay())
    WINDOW_TESTS_NEED_A_DISPLAY("there is no xvfb-run (scripts/setup installs xvfb)");
  TempDir data, shots;
  // A first race, headless, leaves the best run for the ghost.
  const RunResult first =
      RunGame({"--headless", "--content", kFixture, "--data-dir", data.path().string(), "--seed",
               "7", "--race", "1", "--car", "0", "--script", "-"},
              "until race.hasPlayerFinished == true 60\n");
  ASSERT_EQ(first.status, 0) << first.err;

  const std::string ghost = (shots.path() / "ghost.png").string();
  const std::string slip = (shots.path() / "slip.png").string();
  const RunResult second = RunInWindow(data.path(),
                                       "until player.startDriving == true 30\n"
                                       "wait 1.5\n"
                                       "expect telemetry.ghostShown == true\n"
                                       "screenshot " +
                                           ghost +
                                           "\n"
                                           "until race.hasPlayerFinished == true 60\n"
                                           "until ui.inGameUI.gameOver.mainObject == true 10\n"
                                           "click slip.openButton\n"
                                           "frames 3\n"
                                           "screenshot " +
                                           slip + "\n");
  ASSERT_EQ(second.status, 0) << second.err;

  // The chart on the right half: both cars' speed lines.
  const Picture chart = desktoptest::LoadPicture(slip);
  ASSERT_GT(chart.width, 0);
  const int w = chart.width, h = chart.height;
  EXPECT_GT(Count(chart, w / 2, h / 3, w, h, PlayerLine), 100);
  EXPECT_GT(Count(chart, w / 2, h / 3, w, h, OpponentLine), 100);

  // The same moment with the ghost switched off has none of its translucent red.
  platform::SettingsStore(data.path() / platform::SettingsStore::kFileName, nullptr)
      .SetInt("ghost_car", 0);
  const std::string plain = (shots.path() / "plain.png").string();
  const RunResult third = RunInWindow(data.path(),
                                      "until player.startDriving == true 30\n"
                                      "wait 1.5\n"
                                      "expect telemetry.ghostShown == false\n"
                                      "screenshot " +
                                          plain + "\n");
  ASSERT_EQ(third.status, 0) << third.err;
  const Picture withGhost = desktoptest::LoadPicture(ghost);
  const Picture without = desktoptest::LoadPicture(plain);
  ASSERT_GT(withGhost.width, 0);
  ASSERT_GT(without.width, 0);
  const int ghostly = Count(withGhost, 0, 0, w / 2, h, GhostRed);
  const int before = Count(without, 0, 0, w / 2, h, GhostRed);
  EXPECT_GT(ghostly, before + 300) << "with the ghost " << ghostly << ", without " << before;
}

}  // namespace

#endif
