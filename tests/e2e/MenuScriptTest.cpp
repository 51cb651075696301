// The menu played through automation scripts on the menu-garage content, from a fresh data
// folder: first run, garage, upgrade shop, mode locks, starting races, rewarded coins and the
// graphics-quality row across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "progress/GameDataFile.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using apptest::ReadAll;
using apptest::RunResult;
using apptest::TempDir;
using ValuesToSave = game::GameAssets::ValuesToSave;

// Plays the game binary through scripts that click and check inside the run, then reads the saved
// progress file to see what was kept. A test may first write a progress file or swap the content;
// without a file the run is a first start. Runs within one test share a data folder, so a later
// run sees the progress and settings an earlier one left. Progress and content must therefore be
// in place before the script is played, and the file is read back only after the run has ended.
const fs::path kGarage = fs::path(DRAGRACE_TEST_FIXTURES) / "menu-garage";

// Every script starts once the menu has taken over from the splash scene.
constexpr std::string_view kEnterMenu = "until scene == Menu 10\nframes 2\n";

// Gives five keys per car, car by car, in a fixed order: three cars make 15 keys, with the first
// car's engine stage at index 0. Some tests check stored values by position, so changing this
// order changes what they compare.
std::vector<std::string> StageKeys(const std::vector<std::string>& carIds) {
  std::vector<std::string> keys;
  for (const auto& id : carIds)
    for (const char* suffix :
         {"engineStage", "turboStage", "transmissionStage", "nitroStage", "weightStage"})
      keys.push_back(id + suffix);
  return keys;
}

// The test framework builds a new fixture for each test, so no progress or settings pass from one
// test to another, only between the runs of one test.
struct MenuRun : ::testing::Test {
  TempDir data;
  fs::path content = kGarage;

  // Puts the menu wait in front, so a script can click at once. The result is returned unchecked,
  // leaving the caller to decide whether a failed run ends the test or is only reported.
  RunResult Play(const std::string& script) {
    return apptest::RunScript(std::string(kEnterMenu) + script, {"--content", content.string()},
                              &data.path());
  }
  // Parses what is on disk at the time of the call, with the game's own reader; the notes of that
  // reading are dropped.
  ValuesToSave File() const {
    game::GameDataFile::ReadNotes notes;
    return game::GameDataFile::FromText(ReadAll(data.path() / "GameData.json"), notes);
  }
  void Save(const ValuesToSave& values) const {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // following run opens it.
    std::ofstream(data.path() / "GameData.json") << game::GameDataFile::ToText(values);
  }
  // Every car's stage keys at -1, as a first start writes them.
  static ValuesToSave FirstRun() {
    // Fields not set here keep the record's defaults. They count as well, because the first-run
    // test compares the whole record.
    ValuesToSave v;
    v.currentMoney = 10000;
    for (const std::string& key : StageKeys({"alpha", "beta", "gamma"}))
      v.installedUpgrades.Set(key, -1);
    return v;
  }
  static std::vector<int32_t> UpgradeValues(const ValuesToSave& v) {
    std::vector<int32_t> values;
    // Drops the keys but keeps the stored order, so a result can be compared with a plain list.
    for (const auto& [key, value] : v.installedUpgrades) values.push_back(value);
    return values;
  }

  // A saved player with the first car owned and selected, at this level and score.
  void WriteProgress(int level, int score, int money = 10000) {
    // Starts from the first-run record because one without any upgrade entries is reset when the
    // menu loads it, which would wipe the values set below. The level is zero-based: 2 is
    // displayed as level 3.
    ValuesToSave v = FirstRun();
    v.currentScore = score;
    v.currentMoney = money;
    v.currentLevel = level;
    v.selectedCar = 0;
    v.purchasedCars = {"alpha"};
    Save(v);
  }
  // A copy of the garage content with one top-level member replaced by a JSON value.
  TempDir edited;
  void EditContent(const std::string& member, const std::string& value) {
    // The fixture folder itself stays untouched. Call this once per test: a second copy into the
    // same folder would meet existing files, which this option does not overwrite, and throw.
    fs::copy(kGarage, edited.path(), fs::copy_options::recursive);
    auto game = platform::JsonDocument::Load(edited.path() / "game.json", "game.json");
    // The value is JSON text, so a string has to bring its own quotes.
    game.Set(member, value);
    std::ofstream(edited.path() / "game.json") << game.Text();
    content = edited.path();
  }
};

// Shows the script's errors and output when a run fails, and ends as an open stream so that a
// caller can append more, such as the level being tried.
#define EXPECT_RAN(r) EXPECT_EQ((r).status, 0) << (r).err << (r).out

// No progress file is written beforehand, so this is a true first start. The first car can be
// bought (3000 of 10000 coins, level 1 needed) while racing and upgrading stay locked, because no
// car is owned yet.
TEST_F(MenuRun, FirstRunSavesTheResetRecordAndShowsTheFirstCarForSale) {
  RunResult r = Play(R"S(
expect menu._currentCarInMenuIndex == 0
expect menu.car.carId == alpha
# The car stands on the garage floor, not at its spawn point above it.
expect menu.car.position.y < 0.1
expect ui.menuUI.mainMenu.selectButtonText == Buy
expect ui.menuUI.mainMenu.carPriceTxt == 3000
expect ui.menuUI.mainMenu.carStatus == "Needs level 1"
expect ui.menuUI.mainMenu.selectCarButton.interactable == true
expect ui.menuUI.mainMenu.buyImage.active == true
expect ui.menuUI.mainMenu.raceButton.interactable == false
expect ui.menuUI.mainMenu.upgradeButton.interactable == false
expect ui.menuUI.selectModes.manualstartGameButton.interactable == false
expect ui.menuUI.mainMenu.maxSpeedText == 200
expect ui.menuUI.mainMenu.massText == 1100
expect ui.menuUI.mainMenu.currentMoney == 10000
expect ui.menuUI.mainMenu.currentLevel == "Level 1"
expect ui.menuUI.mainMenu.nextLevel contains "Level 2"
expect ui.menuUI.mainMenu.nextLevel contains "(100)"
expect ui.menuUI.mainMenu.currentLevelFill.fillAmount == 0
expect prefs.startGameTimer == 3
expect prefs.findingOpponentsTimer == 2
expect menu.openAnyMenu == false
click ui.menuUI.mainMenu.miniMapButton
expect menu.openAnyMenu == true
expect ui.menuUI.openMap.mainObject.active == true
expect ui.menuUI.mainMenu.mainObject.active == false
expect ui.menuUI.openMap.manualstartGameButton.interactable == false
click ui.menuUI.openMap.backButton
expect ui.menuUI.mainMenu.mainObject.active == true
expect ui.menuUI.mainMenu.carName == Alpha
click ui.menuUI.mainMenu.nextCar
expect ui.menuUI.mainMenu.carName == Beta
click ui.menuUI.mainMenu.miniMapButton
# Upgrades are for owned cars: without one the map's shop button cannot be used.
expect ui.menuUI.openMap.upgradeButton.interactable == false
click ui.menuUI.openMap.selectCarButton
)S");
  EXPECT_RAN(r);
  // Browsing the cars and visiting the map must leave the saved record as the first start wrote
  // it.
  EXPECT_EQ(File(), FirstRun());
}

// The price takes 10000 coins down to 7000. With three cars, next from index 2 comes round to 0
// and previous from 0 goes to 2; the race button follows the car on display, so it locks on the
// unowned ones.
TEST_F(MenuRun, BuyingACarSpendsItsPriceOwnsAndSelectsItAndBrowsingWrapsAround) {
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.selectCarButton
expect progress.currentMoney == 7000
expect progress.purchasedCars == alpha
expect progress.selectedCar == 0
expect ui.menuUI.mainMenu.currentMoney == 7000
expect ui.menuUI.mainMenu.selectButtonText == Selected
expect ui.menuUI.mainMenu.selectCarButton.interactable == false
expect ui.menuUI.mainMenu.raceButton.interactable == true
expect ui.menuUI.mainMenu.upgradeButton.interactable == true
expect ui.menuUI.mainMenu.buyImage.active == false
click ui.menuUI.mainMenu.nextCar
expect menu.car.carId == beta
expect ui.menuUI.mainMenu.selectButtonText == Buy
expect ui.menuUI.mainMenu.carStatus == "Needs level 3"
expect ui.menuUI.mainMenu.selectCarButton.interactable == false
expect ui.menuUI.mainMenu.raceButton.interactable == false
expect ui.menuUI.mainMenu.maxSpeedText == 240
click ui.menuUI.mainMenu.nextCar
expect menu.car.carId == gamma
expect ui.menuUI.mainMenu.selectCarButton.interactable == false
click ui.menuUI.mainMenu.nextCar
expect menu._currentCarInMenuIndex == 0
expect ui.menuUI.mainMenu.raceButton.interactable == true
click ui.menuUI.mainMenu.previousCar
expect menu._currentCarInMenuIndex == 2
frames 2
expect scene == Menu
)S");
  EXPECT_RAN(r);
  const ValuesToSave file = File();
  EXPECT_EQ(file.currentMoney, 7000);
  // Browsing ended on the third car, yet the selection is still the first: only the display moved.
  EXPECT_EQ(file.selectedCar, 0);
  EXPECT_EQ(file.purchasedCars, std::vector<std::string>{"alpha"});
}

// The second car needs level 3, which stored level 2 just meets, and costs 5000: 20000 becomes
// 15000. Buying it also moves the selection from index 0 to 1.
TEST_F(MenuRun, ACarAboveThePlayersLevelCannotBeBoughtButOneAtTheLevelCan) {
  WriteProgress(2, 250, 20000);  // displayed level 3
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.nextCar
expect menu.car.carId == beta
expect ui.menuUI.mainMenu.selectCarButton.interactable == true
click ui.menuUI.mainMenu.selectCarButton
expect progress.purchasedCars == alpha,beta
expect progress.selectedCar == 1
expect progress.currentMoney == 15000
)S");
  EXPECT_RAN(r);
}

// Buys both engine stages of the first car, checking both pages and the file on the way.
const char* kEngineStages = R"S(
click ui.menuUI.mainMenu.selectCarButton
click ui.menuUI.mainMenu.upgradeButton
expect menu.openAnyMenu == true
expect ui.menuUI.upgradeMenu.mainObject.active == true
expect menu._currentUpgradeSlot == 0
expect ui.menuUI.upgradeMenu.engineButton.interactable == false
expect ui.menuUI.upgradeMenu.turboButton.interactable == true
expect ui.menuUI.upgradeMenu.nameText == "Engine - Stage  1 | 2"
expect ui.menuUI.upgradeMenu.priceTxt == 1000
expect ui.menuUI.upgradeMenu.priceAndLevelText == "Needs level 1"
expect ui.menuUI.upgradeMenu.maxSpeedText == 200
expect ui.menuUI.upgradeMenu.maxSpeedAdditionalText == "+{SPEED_ADD}"
expect ui.menuUI.upgradeMenu.maxSpeedAdditionalText.color.g > 0.9
expect ui.menuUI.upgradeMenu.maxSpeedAdditionalText.color.b < 0.1
expect ui.menuUI.upgradeMenu.powerAdditionalText == 0
expect ui.menuUI.upgradeMenu.powerAdditionalText.color.b == 1
expect ui.menuUI.upgradeMenu.massAdditionalText == "-{MASS_ADD}"
expect ui.menuUI.upgradeMenu.massAdditionalText.color.g > 0.9
expect ui.menuUI.upgradeMenu.massAdditionalText.color.b < 0.1
expect ui.menuUI.upgradeMenu.buyButton.interactable == true
click ui.menuUI.upgradeMenu.buyButton
expect progress.currentMoney == 6000
expect ui.menuUI.upgradeMenu.currentMoney == 6000
expect progress.installedUpgrades.alphaengineStage == 0
expect ui.menuUI.upgradeMenu.maxSpeedText == {SPEED_1}
expect ui.menuUI.upgradeMenu.accelerationText == {ACCEL_1}
expect ui.menuUI.upgradeMenu.massText == {MASS_1}
expect menu.car.carInfo.MaxSpeed == {SPEED_1}
expect ui.menuUI.upgradeMenu.nameText == "Engine - Stage  2 | 2"
click ui.menuUI.upgradeMenu.buyButton
expect progress.currentMoney == 4000
expect ui.menuUI.upgradeMenu.nameText == "Engine - Stage 2 | 2"
expect ui.menuUI.upgradeMenu.priceAndLevelText == "Fully upgraded"
expect ui.menuUI.upgradeMenu.priceTxt == ""
expect ui.menuUI.upgradeMenu.buyButton.interactable == false
expect ui.menuUI.upgradeMenu.maxSpeedAdditionalText.active == false
expect ui.menuUI.upgradeMenu.maxSpeedText == {SPEED_2}
click ui.menuUI.upgradeMenu.turboButton
expect ui.menuUI.upgradeMenu.nameText == "No upgrades here"
expect ui.menuUI.upgradeMenu.buyButton.interactable == false
expect ui.menuUI.upgradeMenu.engineButton.interactable == true
click ui.menuUI.upgradeMenu.backButton
expect ui.menuUI.mainMenu.maxSpeedText == {SPEED_2}
expect ui.menuUI.mainMenu.currentMoney == 4000
)S";

// Replaces each {NAME} mark with its value, pair by pair, so one script can serve several sets of
// numbers. A mark without a pair stays in the text and would make the script's comparison fail.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    // The search starts again from the beginning after each replacement, so a value must not
    // contain its own mark, or the loop would not end.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.replace(at, mark.size(), value);
  }
  return text;
}

TEST_F(MenuRun, UpgradeStagesByPercentCompoundAndTheLastStageClosesTheKind) {
  // 200 +15 % = 230, then +4 % = 239.2 -> 239; mass 1100 -1 % = 1089; acceleration 100 +10 % = 110.
  RunResult r = Play(Fill(kEngineStages, {{"SPEED_ADD", "30"},
                                          {"MASS_ADD", "11"},
                                          {"SPEED_1", "230"},
                                          {"ACCEL_1", "110"},
                                          {"MASS_1", "1089"},
                                          {"SPEED_2", "239"}}));
  EXPECT_RAN(r);
  const ValuesToSave file = File();
  // 10000 less 3000 for the car, 1000 for the first stage and 2000 for the second.
  EXPECT_EQ(file.currentMoney, 4000);
  // Stages are stored from zero, with -1 for none, so two bought stages are saved as 1. The engine
  // key comes first in the stored order.
  EXPECT_EQ(file.installedUpgrades.Entries().at(0),
            (game::GameAssets::UpgradesDictionary::Entry{"alphaengineStage", 1}));
}

// The same stage figures are now plain amounts: 200 + 15 = 215, then + 4 = 219, and mass 1100 - 1
// = 1099. Acceleration is 110 as in the percent test, because 10 % of its base of 100 is also 10;
// speed and mass are what tell the two kinds apart.
TEST_F(MenuRun, UpgradeStagesByValueAddTheAmounts) {
  EditContent("upgradesType", R"("AddValue")");
  RunResult r = Play(Fill(kEngineStages, {{"SPEED_ADD", "15"},
                                          {"MASS_ADD", "1"},
                                          {"SPEED_1", "215"},
                                          {"ACCEL_1", "110"},
                                          {"MASS_1", "1099"},
                                          {"SPEED_2", "219"}}));
  EXPECT_RAN(r);
  // Only the arithmetic differs between the kinds; the saved stage number is the same.
  EXPECT_EQ(UpgradeValues(File()).at(0), 1);
}

// The nitro stage needs level 2 and the player is shown level 2, yet the hint stays hidden because
// the stored index 1 is what gets compared. The engine stage needs level 1, which index 1 meets,
// so its hint appears even though 100 coins do not cover the price of 1000, and it is gone again
// after 2.1 seconds.
TEST_F(MenuRun, TheTapHintComparesTheZeroBasedLevel) {
  // Level index 1 (displayed 2), too little money for the nitro stage that needs level 2.
  WriteProgress(1, 150, 100);
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.upgradeButton
click ui.menuUI.upgradeMenu.nitroButton
expect ui.menuUI.upgradeMenu.buyButton.interactable == false
expect ui.menuUI.upgradeMenu.tapImage.active == false
click ui.menuUI.upgradeMenu.engineButton
expect ui.menuUI.upgradeMenu.tapImage.active == true
wait 2.1
expect ui.menuUI.upgradeMenu.tapImage.active == false
)S");
  EXPECT_RAN(r);
}

// Robotic opens at stored level 5 and automatic at 10. The modes page and the map have buttons and
// lock images of their own, so both are checked for each level.
TEST_F(MenuRun, ModeLocksFollowTheLevel) {
  struct Case {
    int level;
    bool robotic;
    bool automatic;
  };
  // The levels sit on both sides of each threshold: 4 and 5 for robotic, 9 and 10 for automatic.
  for (const Case c :
       {Case{4, false, false}, Case{5, true, false}, Case{9, true, false}, Case{10, true, true}}) {
    // The score lies in the middle of its level, 450 for level 4, so the menu does not raise the
    // stored level and spoil the case.
    WriteProgress(c.level, c.level * 100 + 50);
    // Written as the script's own words, since one value serves both ways: the button must equal
    // it and the lock image must differ from it.
    const std::string robotic = c.robotic ? "true" : "false";
    const std::string automatic = c.automatic ? "true" : "false";
    RunResult r =
        Play(Fill(R"S(
expect progress.currentLevel == {LEVEL}
click ui.menuUI.mainMenu.raceButton
expect ui.menuUI.selectModes.mainObject.active == true
expect ui.menuUI.selectModes.manualSelectBtn.active == true
expect ui.menuUI.selectModes.roboticstartGameButton.interactable == {R}
expect ui.menuUI.selectModes.roboticLockImg.active != {R}
expect ui.menuUI.selectModes.automaticstartGameButton.interactable == {A}
expect ui.menuUI.selectModes.automaticLockImg.active != {A}
click ui.menuUI.selectModes.backButton
click ui.menuUI.mainMenu.miniMapButton
expect ui.menuUI.openMap.manualstartGameButton.interactable == true
expect ui.menuUI.openMap.roboticstartGameButton.interactable == {R}
expect ui.menuUI.openMap.roboticLockImg.active != {R}
expect ui.menuUI.openMap.automaticstartGameButton.interactable == {A}
expect ui.menuUI.openMap.automaticLockImg.active != {A}
)S",
                  {{"LEVEL", std::to_string(c.level)}, {"R", robotic}, {"A", automatic}}));
    EXPECT_RAN(r) << "level " << c.level;
  }
}

// A score on the bound still belongs to the lower level: 300 stays at level 2, while 350 is level
// 3.
TEST_F(MenuRun, TheProfileKeepsAScoreOnTheBoundAndAnnouncesALevelItRaises) {
  // On the bound: the results said "no level-up", and so does the menu.
  WriteProgress(2, 300);
  EXPECT_RAN(Play(R"(
expect progress.currentLevel == 2
expect ui.menuUI.mainMenu.levelUpNotice.active == false
)"));
  // A stored level behind the score (an older table, say): the menu raises it and says so.
  WriteProgress(1, 350);
  // The level goes from 1 straight to 3 and is announced once, with the displayed number 4. The
  // notice has gone after 3.1 seconds.
  EXPECT_RAN(Play(R"(
expect progress.currentLevel == 3
expect ui.menuUI.mainMenu.levelUpNotice.active == true
expect ui.menuUI.mainMenu.levelUpNotice.text == "Level 4!"
wait 3.1
expect ui.menuUI.mainMenu.levelUpNotice.active == false
)"));
}

// Level 11 opens both modes, so both notices are due at once. The stored RoboticMode and
// AutomaticMode settings record which has been played, and the three runs share them.
TEST_F(MenuRun, EachGiftNoticePlaysOnceTheRoboticOneFirst) {
  WriteProgress(11, 1200);  // the last level
  // The steps are checked at running totals: the lock is gone by 1.05 s, the tick is there by 2.05
  // s and the panel has closed by 4.3 s. AutomaticMode is still unset, which leaves its notice for
  // the next run.
  RunResult first = Play(R"S(
expect prefs.RoboticMode == 1
expect prefs.AutomaticMode == none
expect ui.menuUI.mainMenu.roboticGiftPanel.active == true
expect ui.menuUI.mainMenu.roboticLockImg.active == true
wait 1.05
expect ui.menuUI.mainMenu.roboticLockImg.active == false
expect ui.menuUI.mainMenu.roboticTickImg.active == false
wait 1
expect ui.menuUI.mainMenu.roboticTickImg.active == true
wait 2.25
expect ui.menuUI.mainMenu.roboticGiftPanel.active == false
)S");
  EXPECT_RAN(first);
  // The robotic notice is already on record, so this start plays the automatic one instead.
  RunResult second = Play(R"S(
expect prefs.AutomaticMode == 1
expect ui.menuUI.mainMenu.automaticGiftPanel.active == true
expect ui.menuUI.mainMenu.roboticGiftPanel.active == false
)S");
  EXPECT_RAN(second);
  // With both on record, neither panel opens again.
  RunResult third = Play(R"S(
expect ui.menuUI.mainMenu.automaticGiftPanel.active == false
expect ui.menuUI.mainMenu.roboticGiftPanel.active == false
)S");
  EXPECT_RAN(third);
}

// The delay is pinned from two sides: right after the click the scene is still the menu, and the
// race scene must come within one second.
TEST_F(MenuRun, TheModesPageStartsTheChosenModesRaceAfterAFifthOfASecond) {
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.selectCarButton
click ui.menuUI.mainMenu.raceButton
expect mode == 1
expect ui.menuUI.selectModes.manualSelectBtn.active == true
click ui.menuUI.selectModes.onNextButton
expect scene == Menu
until scene == "Level 1" 1
)S");
  EXPECT_RAN(r);
  const ValuesToSave file = File();
  // The displayed car's numbers are stored for the race.
  EXPECT_TRUE(file.installedUpgrades.ContainsKey("alphaspeed")) << game::GameDataFile::ToText(file);
  // Starting a race from the modes page leaves the bought car selected.
  EXPECT_EQ(file.selectedCar, 0);
}

// Buying the car and its first engine stage leaves 10000 - 3000 - 1000 = 6000 coins and a top
// speed of 230. The same 230 after the race shows that the stage is applied once to the car's base
// value; applied again to the stored number it would give 264.5.
TEST_F(MenuRun, LeavingARaceReturnsThroughTheSplashToTheMenuWithTheSavedProgress) {
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.selectCarButton
click ui.menuUI.mainMenu.upgradeButton
click ui.menuUI.upgradeMenu.buyButton
click ui.menuUI.upgradeMenu.backButton
click ui.menuUI.mainMenu.raceButton
click ui.menuUI.selectModes.onNextButton
until scene == "Level 1" 1
until ui.inGameUI.gameUI.pauseButton.active == true 10
click ui.inGameUI.gameUI.pauseButton
click ui.inGameUI.pauseMenu.exitButton
until scene == Splash 2
until scene == Menu 5
frames 2
expect progress.selectedCar == 0
expect progress.currentMoney == 6000
expect menu.car.carId == alpha
expect menu.car.carInfo.MaxSpeed == 230
expect ui.menuUI.mainMenu.maxSpeedText == 230
expect ui.menuUI.mainMenu.selectButtonText == Selected
expect ui.menuUI.mainMenu.raceButton.interactable == true
expect menu.openAnyMenu == false
)S");
  EXPECT_RAN(r);
}

// Leaving the page after a video was chosen takes a moment: the main menu is still hidden right
// after the click and back within 0.35 s. The second visit chooses nothing and returns at once, so
// the earlier choice must not carry over to a new visit.
TEST_F(MenuRun, DemoVideosPlayOneAtATimeAndLeavingAfterOneWaits) {
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.showDemoButton
expect ui.menuUI.showDemo.mainObject.active == true
expect ui.menuUI.showDemo.tapImage.active == false
wait 0.25
expect ui.menuUI.showDemo.tapImage.active == true
click ui.menuUI.showDemo.roboticModeDemo
expect ui.menuUI.showDemo.selectedRoboticModeDemo.active == true
expect ui.menuUI.showDemo.selectedManualModeDemo.active == false
expect ui.menuUI.showDemo.tapImage.active == false
expect ui.menuUI.showDemo.roboticVideoPlayer.isLooping == true
wait 1
expect ui.menuUI.showDemo.roboticVideoPlayer.frame > 0
expect ui.menuUI.showDemo.manualVideoPlayer.frame == 0
click ui.menuUI.showDemo.backButton
expect ui.menuUI.mainMenu.mainObject.active == false
wait 0.35
expect ui.menuUI.mainMenu.mainObject.active == true
expect ui.menuUI.showDemo.mainObject.active == false
click ui.menuUI.mainMenu.showDemoButton
frames 2
click ui.menuUI.showDemo.backButton
expect ui.menuUI.mainMenu.mainObject.active == true
)S");
  EXPECT_RAN(r);
}

// Stored level 5 is the first that opens the robotic button. Its race loads "Level 2", while the
// chosen mode reads 1 before the tap and after the scene change.
TEST_F(MenuRun, TheMapStartsItsOwnModeAndLeavesTheChosenModeAsItIs) {
  WriteProgress(5, 550);
  RunResult r = Play(R"S(
expect mode == 1
click ui.menuUI.mainMenu.miniMapButton
click ui.menuUI.openMap.roboticstartGameButton
until scene == "Level 2" 1
expect mode == 1
)S");
  EXPECT_RAN(r);
}

// The second car is on display but not owned when the map starts the race, so the numbers stored
// must come from the selected first car and not from the display.
TEST_F(MenuRun, AMapStartStoresTheSelectedCarsNumbersWhateverCarIsOnDisplay) {
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.selectCarButton
click ui.menuUI.mainMenu.upgradeButton
click ui.menuUI.upgradeMenu.buyButton
click ui.menuUI.upgradeMenu.backButton
click ui.menuUI.mainMenu.nextCar
expect menu.car.carId == beta
click ui.menuUI.mainMenu.miniMapButton
click ui.menuUI.openMap.manualstartGameButton
until scene == "Level 1" 1
)S");
  EXPECT_RAN(r);
  const ValuesToSave file = File();
  int32_t speed = 0;
  // Ends the test here if the key is missing; otherwise the comparison below would only report the
  // starting zero.
  ASSERT_TRUE(file.installedUpgrades.TryGetValue("alphaspeed", speed))
      << game::GameDataFile::ToText(file);
  // The base speed of 200 with the first engine stage's 15 % added.
  EXPECT_EQ(speed, 230);
  // The displayed car must leave no numbers behind.
  EXPECT_FALSE(file.installedUpgrades.ContainsKey("betaspeed"));
}

// The first run buys the first car and ends with the second on display. The next run must open on
// the selected car, showing that the display position is not kept while the purchase and the
// selection are.
TEST_F(MenuRun, TheMenuReadsTheFileAgainWhenItComesBack) {
  // A fatal check, because without the purchase the second run would have nothing to read back.
  ASSERT_EQ(
      Play("click ui.menuUI.mainMenu.selectCarButton\nclick ui.menuUI.mainMenu.nextCar\n").status,
      0);
  RunResult r = Play(R"S(
expect progress.selectedCar == 0
expect progress.currentMoney == 7000
expect menu.car.carId == alpha
expect ui.menuUI.mainMenu.selectButtonText == Selected
expect ui.menuUI.mainMenu.raceButton.interactable == true
expect ui.menuUI.selectModes.manualstartGameButton.interactable == true
)S");
  EXPECT_RAN(r);
}

// The empty upgrade lists mark the record as unusable, even though its score, level and car look
// complete. Everything goes back to a first start, including the 123 coins, which become 10000.
TEST_F(MenuRun, AProgressWithoutUpgradesIsResetAndTheStoredSettingsErased) {
  WriteProgress(5, 550);
  // A run at level 5 stores the robotic notice as played, so there is a setting for the reset to
  // erase.
  ASSERT_EQ(Play("expect prefs.RoboticMode == 1\n").status, 0);
  // Replaces the file between the runs and leaves the stored settings as they are; it is the next
  // start that has to clear them.
  std::ofstream(data.path() / "GameData.json")
      << R"S({"currentScore":550,"currentMoney":123,"currentLevel":5,"selectedCar":0,)S"
         R"S("purchasedCars":["alpha"],"installedUpgrades":{"_keys":[],"_values":[]}})S";
  RunResult r = Play(R"S(
expect prefs.RoboticMode == none
expect progress.currentMoney == 10000
expect progress.selectedCar == -1
expect progress.purchasedCars == ""
expect progress.installedUpgrades.betaweightStage == -1
expect ui.menuUI.mainMenu.selectButtonText == Buy
)S");
  EXPECT_RAN(r);
  // Three cars with five stages each, none of them bought.
  EXPECT_EQ(UpgradeValues(File()), std::vector<int32_t>(15, -1));
}

// One remaining key is enough to keep the record from being reset. The missing ones are filled in
// and the stage already bought is kept, so the speed is 230 and stage 2 is offered next.
TEST_F(MenuRun, ACarWithoutStageKeysGetsThemAtMinusOne) {
  WriteProgress(0, 0);
  // The saved record is read back so that only its upgrades change and the owned, selected car
  // stays.
  ValuesToSave file = File();
  file.installedUpgrades.Clear();
  file.installedUpgrades.Set("alphaengineStage", 0);
  Save(file);
  RunResult r = Play(R"S(
expect menu.car.carInfo.MaxSpeed == 230
expect progress.installedUpgrades.alphaturboStage == -1
click ui.menuUI.mainMenu.upgradeButton
expect ui.menuUI.upgradeMenu.nameText == "Engine - Stage  2 | 2"
)S");
  EXPECT_RAN(r);
  const ValuesToSave saved = File();
  // Five values and not 15: in this run only the first car has its keys completed.
  EXPECT_EQ(UpgradeValues(saved), std::vector<int32_t>({0, -1, -1, -1, -1}))
      << game::GameDataFile::ToText(saved);
}

// Each tap is worth 100 coins. The garage, the map and the upgrade shop have a coin text of their
// own, and all three must follow without being opened.
TEST_F(MenuRun, TwoRewardedTapsAddTwoHundredCoinsAndAreSaved) {
  RunResult r = Play(R"S(
click ui.menuUI.mainMenu.rewardVideoBtn
expect progress.currentMoney == 10100
click ui.menuUI.mainMenu.rewardVideoBtn
expect progress.currentMoney == 10200
expect ui.menuUI.mainMenu.currentMoney == 10200
expect ui.menuUI.openMap.currentMoney == 10200
expect ui.menuUI.upgradeMenu.currentMoney == 10200
)S");
  EXPECT_RAN(r);
  EXPECT_EQ(File().currentMoney, 10200);
}

// The chosen button is marked by its normal colour being the same as its selected colour, so the
// colours are compared with each other and no fixed colour is written into the test.
TEST_F(MenuRun, TheQualityChoiceHoldsAcrossRuns) {
  const std::string row = "ui.menuUI.settingsMenu.graphicsButtons.";
  // The order matters: the loop below reads these three values as the first three lines of the
  // output.
  const std::string prints = "print " + row + "0.button.colors.normalColor\nprint " + row +
                             "0.button.colors.selectedColor\nprint " + row +
                             "2.button.colors.normalColor\n";
  RunResult first = Play("click ui.menuUI.mainMenu.settingsButton\nclick " + row +
                         "0.button\nexpect prefs.CurrentQualityButton == 0\n" + prints);
  EXPECT_RAN(first);
  // Clicks nothing, so the marking it prints can only come from the stored setting.
  RunResult second = Play("expect prefs.CurrentQualityButton == 0\n" + prints);
  EXPECT_RAN(second);
  for (const RunResult* r : {&first, &second}) {
    std::istringstream lines(r->out);
    std::string normal0, selected0, normal2;
    std::getline(lines, normal0);
    std::getline(lines, selected0);
    std::getline(lines, normal2);
    // Cuts off the printed name up to the equals sign; the names differ, so whole lines would
    // never match.
    const auto value = [](const std::string& line) { return line.substr(line.find(" = ") + 3); };
    EXPECT_EQ(value(normal0), value(selected0)) << r->out;
    // Rules out that every button is painted as chosen.
    EXPECT_NE(value(normal2), value(selected0)) << r->out;
  }
}

// The language row lists the shipped content's languages; a tap switches the game's texts and
// is the language of the next run too.
TEST_F(MenuRun, TheLanguageButtonsSwitchTheLanguageForGood) {
  content = DRAGRACE_SOURCE_ASSETS;
  // Index 1 is German. The level text belongs to the main menu, which is not the page being
  // clicked, so going back to it shows that texts outside the settings page have switched too.
  RunResult first = Play(R"S(
expect ui.menuUI.mainMenu.currentLevel == "Level 1"
click ui.menuUI.mainMenu.settingsButton
expect ui.menuUI.settingsMenu.languageButtons.1.button.active == true
click ui.menuUI.settingsMenu.languageButtons.1.button
frames 2
expect prefs.LocaleKey == 1
click ui.menuUI.settingsMenu.backButton
expect ui.menuUI.mainMenu.currentLevel == "Stufe 1"
)S");
  EXPECT_RAN(first);
  // No click this time: the language must already be in place when the menu first appears.
  RunResult second = Play(
      "expect prefs.LocaleKey == 1\n"
      "expect ui.menuUI.mainMenu.currentLevel == \"Stufe 1\"\n");
  EXPECT_RAN(second);
}

}  // namespace
