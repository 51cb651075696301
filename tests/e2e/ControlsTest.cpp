// The controls as a player uses them, in whole headless runs of the shipped game: every key of
// the README's table and the controller's buttons through the `key` command in the menu and in
// a race of each mode, together with the pointer, remapped on the controls page, and the race
// waiting while the application is in the background.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {

using apptest::RunResult;
using apptest::RunScript;
using apptest::TempDir;

// A macro and not a function, so a failure is reported at the line of the test that used it, with
// the game's error output ahead of its standard output.
#define EXPECT_RAN(r) EXPECT_EQ((r).status, 0) << (r).err << (r).out

// A key pressed and let go.
std::string Tap(const std::string& key) { return "key " + key + " down\nkey " + key + " up\n"; }

// Without a data folder the choice is left to RunScript. Pass one when several runs must share a
// save.
RunResult Race(int mode, const std::string& script, const TempDir* data = nullptr) {
  std::vector<std::string> extra{"--race", std::to_string(mode)};
  return data != nullptr ? RunScript(script, extra, &data->path()) : RunScript(script, extra);
}

RunResult RaceWithCar(int mode, int car, const TempDir& data, const std::string& script) {
  return RunScript(script, {"--race", std::to_string(mode), "--car", std::to_string(car)},
                   &data.path());
}

// The value `print PATH` wrote, the n-th time it printed that path.
std::string PrintedAt(const std::string& out, const std::string& path, int n = 0) {
  // The match is not tied to the start of a line. "time = " does not hit "race.playerTime = " only
  // because of the capital T, so check new paths for such overlaps.
  const std::string prefix = path + " = ";
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    // Searching from one past the last hit moves on to the next print, so n = 0 is the first value
    // and n = 1 the second.
    at = out.find(prefix, i == 0 ? 0 : at + 1);
    if (at == std::string::npos) return "<not printed>";
  }
  const size_t start = at + prefix.size();
  return out.substr(start, out.find('\n', start) - start);
}

TEST(Controls, MenuKeysAndControllerButtonsPressThePagesButtons) {
  // The route goes from car choice to modes page, shop, settings and finally a race. The first
  // Enter must do nothing, as no car is owned yet. Clicking selectCarButton changes that, and the
  // same key then opens the modes page. Money stands at 9000 before the shop's Enter, so any lower
  // amount proves a purchase.
  RunResult r = RunScript(
      "until scene == Menu 10\nframes 2\n" + Tap("Right") +
      "expect menu._currentCarInMenuIndex == 1\n" + Tap("PadLeft") +
      "expect menu._currentCarInMenuIndex == 0\n" + Tap("PadRight") +
      "expect menu._currentCarInMenuIndex == 1\n" + Tap("Left") +
      // Without a car of one's own the Race button cannot be pressed.
      Tap("Enter") +
      "expect ui.menuUI.selectModes.mainObject.active == false\n"
      "click ui.menuUI.mainMenu.selectCarButton\n" +
      Tap("Enter") + "expect ui.menuUI.selectModes.mainObject.active == true\n" + Tap("Escape") +
      "expect ui.menuUI.mainMenu.mainObject.active == true\n" + Tap("PadA") +
      "expect ui.menuUI.selectModes.mainObject.active == true\n" + Tap("PadB") +
      "expect ui.menuUI.mainMenu.mainObject.active == true\n"
      // Enter buys in the upgrade shop.
      "click ui.menuUI.mainMenu.upgradeButton\n"
      "expect progress.currentMoney == 9000\n" +
      Tap("Enter") + "expect progress.currentMoney < 9000\n" + Tap("PadStart") +
      "expect ui.menuUI.mainMenu.mainObject.active == true\n"
      "click ui.menuUI.mainMenu.settingsButton\n" +
      Tap("Escape") +
      "expect ui.menuUI.mainMenu.mainObject.active == true\n"
      // Race, then Start on the modes page.
      + Tap("Enter") + Tap("Enter") + "until scene == \"Level 1\" 5\n");
  EXPECT_RAN(r);
}

TEST(Controls, ManualRaceKeysRevShiftFirePauseAndRaceAgain) {
  // Before the start the held W shows as pressGas2. Once the race runs, pressGas stays false in
  // this mode although W is still down. The gear then goes 1 with Up, 2 with PadRB, 1 with Down, 0
  // with PadLB, 1 with PadUp and 0 with PadDown. Escape pauses and PadStart resumes. After R, the
  // cleared finish flag and the absent player controller show that a new race is being set up.
  RunResult r = Race(1, R"S(
until race.playerController != none 10
key W down
frames 30
expect race.pressGas2 == true
expect player.currentSpeed > 0
until race.gameStarted == true 20
frames 2
expect race.pressGas == false
key W up
expect race.pressGas2 == false
wait 1
key Up down
expect player.currentTransmission == 1
key Up up
frames 2
key PadRB down
key PadRB up
expect player.currentTransmission == 2
key Down down
key Down up
key PadLB down
key PadLB up
expect player.currentTransmission == 0
key PadUp down
key PadUp up
key PadDown down
key PadDown up
expect player.currentTransmission == 0
key Space down
expect player.isNitro == true
key Space up
key Escape down
expect race.pause == true
expect ui.inGameUI.pauseMenu.mainObject.active == true
key Escape up
key PadStart down
key PadStart up
expect race.pause == false
until race.hasPlayerFinished == true 120
until ui.inGameUI.gameOver.retryButton.active == true 10
key R down
key R up
frames 2
expect race.hasPlayerFinished == false
expect race.playerController == none
)S");
  EXPECT_RAN(r);
}

TEST(Controls, OnTheResultsEnterAcceptsTheRatingAndEscapeLeaves) {
  // A win needs a car that can win with these few taps: the shipped game's fastest car, with
  // every stage of every kind bought.
  TempDir data;
  // The two lists are matched by position, so each key needs exactly one value. The first pair is
  // "prometeoengineStage" with 2, and the comma is left out only while the list is empty.
  std::string keys, values;
  for (const char* kind : {"engine", "turbo", "transmission", "nitro", "weight"}) {
    keys += std::string(keys.empty() ? "" : ",") + "\"prometeo" + kind + "Stage\"";
    values += std::string(values.empty() ? "" : ",") + "2";
  }
  std::ofstream(data.path() / "GameData.json")
      << R"({"currentMoney":10000,"selectedCar":2,"purchasedCars":["prometeo"],)"
      << R"("installedUpgrades":{"_keys":[)" << keys << R"(],"_values":[)" << values << "]}}";
  // The win counter is checked before waiting for the rating panel, so a lost race fails there
  // with a clear cause. Money is printed just before and just after Enter closes the panel, while
  // Escape, which leaves for the menu, comes after both prints.
  RunResult r = RaceWithCar(1, 2, data, R"S(
until race.gameStarted == true 20
wait 1
key Up down
key Up up
wait 1
key Up down
key Up up
key Space down
key Space up
wait 1
key Up down
key Up up
until race.hasPlayerFinished == true 120
expect race.winCounter == 1
until ui.inGameUI.gameOver.rateUsPanel.active == true 10
print progress.currentMoney
key Enter down
key Enter up
expect ui.inGameUI.gameOver.rateUsPanel.active == false
print progress.currentMoney
key Escape down
key Escape up
until scene == Menu 5
)S");
  EXPECT_RAN(r);
  // Accepting the rating pays 1000. A missing print would give "<not printed>", on which std::stoi
  // throws, so the test fails and does not compare nothing with nothing.
  EXPECT_EQ(std::stoi(PrintedAt(r.out, "progress.currentMoney", 1)),
            std::stoi(PrintedAt(r.out, "progress.currentMoney", 0)) + 1000);
}

TEST(Controls, AHeldGasFollowsThePedalAndWorksWithNitroAndThePointer) {
  // A gas held by key survives both the nitro key and a pointer click on the nitro button. A gas
  // held by the pointer does not, because the click on the nitro button takes the pointer off the
  // pedal. The input flag changes at once, but autoGearEnable is checked only after a frame, which
  // the player needs to pick the change up.
  RunResult r = Race(2, R"S(
until race.playerController != none 10
key W down
until race.gameStarted == true 20
expect race.pressGas == true
expect race.pressGas2 == false
frames 30
expect player.currentSpeed > 0
key Space down
key Space up
expect player.isNitro == true
expect race.pressGas == true
click ui.inGameUI.gameUI.dashboards.0.useNitroButton
expect race.pressGas == true
frames 1
expect player.autoGearEnable == true
key W up
expect race.pressGas == false
press ui.inGameUI.gameUI.dashboards.0.gasButton
expect race.pressGas == true
frames 1
expect player.autoGearEnable == true
click ui.inGameUI.gameUI.dashboards.0.useNitroButton
expect race.pressGas == false
frames 1
expect player.autoGearEnable == false
key PadRT down
expect race.pressGas == true
key PadX down
key PadX up
key PadRT up
expect race.pressGas == false
)S");
  EXPECT_RAN(r);
}

TEST(Controls, TheControllersAHoldsTheGasOfAnAutomaticRace) {
  // PadA is pressed once, before the start, and the hold carries over from pressGas2 to pressGas
  // without a new press. No shift key is used, so a gear above 0 comes from the automatic gearbox.
  RunResult r = Race(3, R"S(
until race.playerController != none 10
key PadA down
frames 10
expect race.pressGas2 == true
until race.gameStarted == true 20
expect race.pressGas == true
wait 3
expect player.currentTransmission > 0
key PadA up
expect race.pressGas == false
)S");
  EXPECT_RAN(r);
}

TEST(Controls, KeysChosenOnTheControlsPageAreStoredAndHoldInARace) {
  TempDir data;
  // Up belongs to shifting up until it is chosen for the gas, so the two actions swap keys and
  // shifting up receives W. While a key is awaited capturingRow holds the row, otherwise -1. The
  // first Escape only cancels the capture, so row 3 keeps Space, and the second one closes the
  // page.
  RunResult menu = RunScript(R"S(
until scene == Menu 10
frames 2
click ui.menuUI.mainMenu.settingsButton
click ui.menuUI.settingsMenu.controls.openButton
expect ui.menuUI.settingsMenu.controls.page.rows.0.label == Gas
expect ui.menuUI.settingsMenu.controls.page.rows.0.padText == "RT / A"
expect ui.menuUI.settingsMenu.controls.page.rows.0.keyButton.caption == W
click ui.menuUI.settingsMenu.controls.page.rows.0.keyButton
expect ui.menuUI.settingsMenu.controls.capturingRow == 0
expect ui.menuUI.settingsMenu.controls.page.rows.0.keyButton.caption == ...
key Up down
key Up up
expect ui.menuUI.settingsMenu.controls.capturingRow == -1
expect ui.menuUI.settingsMenu.controls.page.rows.0.keyButton.caption == Up
expect ui.menuUI.settingsMenu.controls.page.rows.1.keyButton.caption == W
expect prefs.KeyBindings == gas=Up,shiftUp=W,shiftDown=Down,nitro=Space,pause=Escape,confirm=Enter,previous=Left,next=Right,retry=R
click ui.menuUI.settingsMenu.controls.page.rows.3.keyButton
key Escape down
key Escape up
expect ui.menuUI.settingsMenu.controls.page.rows.3.keyButton.caption == Space
key Escape down
key Escape up
expect ui.menuUI.settingsMenu.controls.page.mainObject.active == false
expect ui.menuUI.settingsMenu.mainObject.active == true
)S",
                             {}, &data.path());
  EXPECT_RAN(menu);

  // A new process on the same data folder, so the swapped keys must come from the stored settings.
  // W now shifts up and must leave the gas alone.
  RunResult race = Race(2, R"S(
until race.playerController != none 10
key Up down
until race.gameStarted == true 20
expect race.pressGas == true
key Up up
expect race.pressGas == false
key W down
expect race.pressGas == false
key W up
)S",
                        &data);
  EXPECT_RAN(race);

  // In the race's pause: the same page; Escape backs out of it, the settings and the pause.
  RunResult restore = Race(1, R"S(
until race.gameStarted == true 20
frames 2
key Escape down
key Escape up
click ui.inGameUI.pauseMenu.optionsButton
click ui.menuUI.settingsMenu.controls.openButton
expect ui.menuUI.settingsMenu.controls.page.rows.0.keyButton.caption == Up
click ui.menuUI.settingsMenu.controls.page.restoreButton
expect ui.menuUI.settingsMenu.controls.page.rows.0.keyButton.caption == W
expect prefs.KeyBindings contains gas=W,shiftUp=Up,
key Escape down
key Escape up
expect ui.menuUI.settingsMenu.mainObject.active == true
key Escape down
key Escape up
expect ui.inGameUI.pauseMenu.mainObject.active == true
key Escape down
key Escape up
expect race.pause == false
)S",
                           &data);
  // The trailing comma in the expected "gas=W,shiftUp=Up," pins the end of the key's name, so a
  // longer name beginning with Up would not match.
  EXPECT_RAN(restore);
}

TEST(Controls, InTheBackgroundTheRaceWaitsInThePauseMenuAndNothingAdvances) {
  // W stays held when the application goes to the background, yet neither clock may move. Coming
  // back leaves the race paused until the player presses Escape, and only then do ten frames
  // count.
  RunResult r = Race(2, R"S(
until race.gameStarted == true 20
key W down
wait 1
app-pause
expect race.pause == true
expect ui.inGameUI.pauseMenu.mainObject.active == true
print time
print race.playerTime
wait 2
frames 10
print time
print race.playerTime
app-resume
expect race.pause == true
key Escape down
key Escape up
frames 10
print race.playerTime
)S");
  EXPECT_RAN(r);
  // The three prints of playerTime are entering the background, still in it, and after resuming.
  // The first two must agree and the third must differ, which also shows that the clock was able
  // to move.
  EXPECT_EQ(PrintedAt(r.out, "time", 0), PrintedAt(r.out, "time", 1));
  EXPECT_EQ(PrintedAt(r.out, "race.playerTime", 0), PrintedAt(r.out, "race.playerTime", 1));
  EXPECT_NE(PrintedAt(r.out, "race.playerTime", 1), PrintedAt(r.out, "race.playerTime", 2));
}

}  // namespace
