// The shipped game in a window with its sound going to a file (SDL's disk audio driver),
// checked as a person would look and listen: the start light is red while the countdown
// shows "03" and yellow, not red, on "02"; the menu has music; a race never clips.
// Needs the desktop backend and a display (the session's, or Xvfb); skipped otherwise.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/Picture.h"
#include "support/RunGame.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using apptest::Quote;
using apptest::RunResult;
using apptest::TempDir;
using desktoptest::Picture;
using desktoptest::Rgb;

constexpr int kRate = 48000;  // what the game asks the sound device for

// The game in a window: the script from a file, the sound into `sound`.
RunResult RunWindowed(const TempDir& dir, const std::string& script, const fs::path& sound,
                      const std::string& extra = "") {
  const fs::path file = dir.path() / "script.txt";
  std::ofstream(file) << script;
  const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quote(sound.string()) + " " +
                          Quote(DRAGRACE_BINARY) + " " + extra + " --script " +
                          Quote(file.string()) + " --data-dir " +
                          Quote((dir.path() / "data").string());
  return apptest::RunShell(cmd, "", dir.path());
}

std::vector<float> ReadSound(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float v = 0;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  return samples;
}

// The red lamp's glass at full glow (unlit, 255, 38, 38): a red no lit surface of the strip
// reaches (painted reds fall short of it or lean to another hue).
bool GlowingRed(Rgb c) {
  return c[0] >= 250 && c[1] >= 25 && c[1] <= 55 && c[2] >= 25 && c[2] <= 55 &&
         std::abs(c[1] - c[2]) <= 4;
}

int CountInUpperPart(const Picture& p, bool (*pred)(Rgb)) {
  int n = 0;
  for (int y = p.height * 55 / 100; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += pred(p.At(x, y)) ? 1 : 0;
  return n;
}

class WindowLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY("there is no display and no Xvfb");
  }
  apptest::VirtualDisplay display_;
};

// The seed fixes the opponent: a police car's red lamp glows in the same red as the start
// light and, lit on "02", would be counted as the start light (the script checks the pick).
TEST_F(WindowLooks, TheStartLightFollowsTheCountdownAndTheRaceNeverClips) {
  TempDir dir;
  const fs::path three = dir.path() / "three.png", two = dir.path() / "two.png";
  const fs::path sound = dir.path() / "race.raw";
  const RunResult r = RunWindowed(dir,
                                  "until ui.inGameUI.gameUI.countdownText.text == 03\n"
                                  "expect opponent.carId != police\n"
                                  "screenshot " +
                                      three.string() +
                                      "\n"
                                      "until ui.inGameUI.gameUI.countdownText.text == 02\n"
                                      "screenshot " +
                                      two.string() +
                                      "\n"
                                      "until race.gameStarted == true\n"
                                      "click ui.inGameUI.gameUI.dashboards.0.useNitroButton\n"
                                      "wait 3\n",
                                  sound, "--race 1 --seed 5");
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture a = desktoptest::LoadPicture(three), b = desktoptest::LoadPicture(two);
  ASSERT_GT(a.width, 0);
  ASSERT_GT(b.width, 0);
  const int red3 = CountInUpperPart(a, GlowingRed), red2 = CountInUpperPart(b, GlowingRed);
  EXPECT_GT(red3, 30) << "the red lamps glow on 03";
  EXPECT_LT(red2 * 5, red3) << "and are out on 02";

  const std::vector<float> heard = ReadSound(sound);
  ASSERT_GT(heard.size(), static_cast<size_t>(2 * kRate)) << "seconds of sound";
  size_t clipped = 0, notNumbers = 0;
  float peak = 0;
  for (float v : heard) {
    if (!std::isfinite(v)) ++notNumbers;
    if (std::fabs(v) >= 0.999f) ++clipped;
    if (std::isfinite(v)) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_EQ(notNumbers, 0u);
  EXPECT_EQ(clipped, 0u) << "of " << heard.size() << " samples";
  EXPECT_GT(peak, 0.1f) << "the race is heard";
}

// Measured with --uncapped, as the frame benchmark does: the frames of the last second are
// counted and timed.
TEST_F(WindowLooks, TheMenuHasMusicAndItsFramesAreTimed) {
  TempDir dir;
  const fs::path sound = dir.path() / "menu.raw";
  const RunResult r = RunWindowed(
      dir, "until scene == Menu\nwait 3\nexpect frame.count > 0\nexpect frame.median > 0\n", sound,
      "--uncapped");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<float> heard = ReadSound(sound);
  ASSERT_GT(heard.size(), static_cast<size_t>(2 * kRate));
  // The last second: the music alone (the menu's click is long over).
  double energy = 0;
  const size_t last = 2 * kRate;
  for (size_t i = heard.size() - last; i < heard.size(); ++i) energy += heard[i] * heard[i];
  const double rms = std::sqrt(energy / static_cast<double>(last));
  EXPECT_GT(rms, 0.01) << "music, not silence";
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
