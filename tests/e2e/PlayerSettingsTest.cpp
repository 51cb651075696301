// The settings this game adds, used as a player does: switches clicked, the interface size
// slider pressed, each stored and in effect at once.
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"

namespace {

using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

TEST(PlayerSettingsTest, SwitchesAndTheInterfaceSizeAreStoredAndTakeEffect) {
  TempDir data;
  const RunResult r =
      RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
              "until scene == Menu 10\n"
              "click ui.menuUI.mainMenu.settingsButton\n"
              "frames 1\n"  // the page is drawn before a finger finds the slider on it
              "expect ui.scale == 1\n"
              // The ghost is on until switched off; the others are off until switched on.
              "click settings.ghostSwitch\n"
              "expect prefs.ghost_car == 0\n"
              "click settings.ghostSwitch\n"
              "expect prefs.ghost_car == 1\n"
              "click settings.colourSafeSwitch\n"
              "click settings.reducedMotionSwitch\n"
              "click settings.captionsSwitch\n"
              "expect prefs.colour_safe == 1\n"
              "expect prefs.reduced_motion == 1\n"
              "expect prefs.sound_captions == 1\n"
              // The middle of the slider is 120 %; the interface grows by it at once.
              "press settings.scaleSlider\n"
              "release settings.scaleSlider\n"
              "expect prefs.ui_scale == 120\n"
              "expect ui.scale == 1.2\n"
              // Its words follow a language chosen on the same page.
              "expect ui.sliderLabel.text == \"Interface size 120 %\"\n"
              "click ui.menuUI.settingsMenu.languageButtons.1.button\n"
              "frames 2\n"
              "expect ui.sliderLabel.text == \"Oberfl\u00e4chengr\u00f6\u00dfe 120 %\"\n");
  EXPECT_EQ(r.status, 0) << r.err;

  // The next run starts with them.
  const RunResult again =
      RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
              "until scene == Menu 10\n"
              "frames 2\n"
              "expect ui.scale == 1.2\n"
              "expect prefs.reduced_motion == 1\n");
  EXPECT_EQ(again.status, 0) << again.err;
}

}  // namespace
