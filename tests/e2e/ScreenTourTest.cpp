// The screenshot tour: the game in a window (on a virtual display when there is none) visits
// every page and state a player meets, writes each picture to screen-tour/ in the folder the
// test runs in, and checks with pixels what a picture can prove: a fill at half is drawn at
// half, the launch gauge is gone once the race runs, disabled buttons look disabled, the
// layout fits small and portrait windows, and dimmed backdrops cover the notch strip.
// Built only with the desktop backend; the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "progress/GameDataFile.h"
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

// The pictures stay for a look after the run (and for CI to keep).
fs::path TourFolder() {
  const fs::path folder = fs::current_path() / "screen-tour";
  fs::create_directories(folder);
  return folder;
}

// The shipped look's colours; the accent also as a held button shows it, a shade darker.
bool IsAccent(Rgb c) { return c[0] > 185 && c[1] > 90 && c[1] < 165 && c[2] < 70; }
bool IsLight(Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }
bool IsButton(Rgb c) {  // #252C3A, the theme's buttons
  return std::abs(c[0] - 37) < 8 && std::abs(c[1] - 44) < 8 && std::abs(c[2] - 58) < 8;
}
bool IsDim(Rgb c) { return c[0] + c[1] + c[2] < 150; }
bool IsNearBlack(Rgb c) { return c[0] + c[1] + c[2] < 90; }  // a dial's face
bool IsPale(Rgb c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; }
bool IsGreen(Rgb c) { return c[1] > 180 && c[0] < 140 && c[2] < 160; }

// The share of the pixels of r that pred holds for.
double Share(const Picture& p, platform::Rect r, bool (*pred)(Rgb)) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all)
      if (pred(p.At(x, y))) ++hits;
  return all > 0 ? static_cast<double>(hits) / all : 0;
}

// Progress as a returning player left it: level (0-based), score, money and owned cars.
void WriteProgress(const fs::path& dataDir, int level, int score, int money,
                   const std::vector<std::string>& owned, int selected, int engineStage = -1) {
  game::GameAssets::ValuesToSave v;
  v.currentLevel = level;
  v.currentScore = score;
  v.currentMoney = money;
  v.selectedCar = selected;
  v.purchasedCars = owned;
  for (const char* car : {"stallion", "police", "prometeo"})
    for (const char* kind :
         {"engineStage", "turboStage", "transmissionStage", "nitroStage", "weightStage"})
      v.installedUpgrades.Set(
          std::string(car) + kind,
          std::string(car) == "stallion" && std::string(kind) == "engineStage" ? engineStage : -1);
  std::ofstream(dataDir / "GameData.json") << game::GameDataFile::ToText(v);
}

// The shipped content, for numbers the tour must not hard-wire (the balance may move them).
platform::JsonDocument ShippedGame() {
  return platform::JsonDocument::Load(fs::path(DRAGRACE_SOURCE_ASSETS) / "game.json", "game.json");
}

// The middle of level's score band.
int HalfwayThrough(const platform::JsonDocument& game, int level) {
  const platform::JsonValue limits =
      game.root().Member("levels")[static_cast<size_t>(level)].Member("limits");
  return static_cast<int>((limits[0].AsDouble() + limits[1].AsDouble()) / 2);
}

class ScreenTour : public ::testing::Test {
 protected:
  // Big enough for the portrait window as well.
  apptest::VirtualDisplay display{"1400x1400x24"};
  TempDir data;
  TempDir scratch;
  fs::path shots = TourFolder();

  void SetUp() override {
    if (!display.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY("there is no display and no Xvfb");
  }

  // Runs the game in a window with the script; "SHOT name" lines become screenshots of
  // screen-tour/name.png.
  RunResult Play(const std::string& script, const std::vector<std::string>& args = {}) {
    std::string expanded;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("SHOT ")) {
        expanded +=
            "frames 3\nscreenshot \"" + (shots / (line.substr(5) + ".png")).string() + "\"\n";
      } else {
        expanded += line + "\n";
      }
    }
    // Frames of a fixed time: the race plays the same on a busy or a quiet machine; thirty
    // a second draw half the pictures of sixty, with the same physics steps.
    std::string cmd = "SDL_AUDIODRIVER=dummy " + Quote(DRAGRACE_BINARY) +
                      " --frame-dt 0.033333 --script - --data-dir " + Quote(data.path().string());
    for (const auto& a : args) cmd += " " + Quote(a);
    return apptest::RunShell(cmd, expanded, scratch.path());
  }

  Picture Shot(const std::string& name) {
    Picture p = desktoptest::LoadPicture(shots / (name + ".png"));
    EXPECT_GT(p.width, 0) << name << ".png was not written";
    return p;
  }

  // A copy of the shipped content with shorter waits and a shorter strip, so a race in a
  // window takes seconds; the look stays the shipped one.
  // The outcome is set, not left to the balance of the day: outpaced opponents for a win, a
  // slow car of the player's for a loss.
  enum class Outcome { Win, Loss, Any };
  std::vector<std::unique_ptr<TempDir>> copies;
  std::string QuickRaceContent(Outcome outcome) {
    const fs::path folder = copies.emplace_back(std::make_unique<TempDir>())->path();
    fs::copy(DRAGRACE_SOURCE_ASSETS, folder, fs::copy_options::recursive);
    auto game = platform::JsonDocument::Load(folder / "game.json", "game.json");
    game.Set("startGameTimer", "3");
    game.Set("findingOpponentsTimer", "1");
    game.Set("race.finishFlagDistance", "160");
    game.Set("randomOpponents", "true");
    const size_t opponents = game.root().Member("opponentCars").size();
    for (size_t i = 0; outcome == Outcome::Win && i < opponents; ++i)
      game.Set("opponentCars[" + std::to_string(i) + "].car.carInfo.Acceleration", "10");
    if (outcome == Outcome::Loss) game.Set("cars[0].car.carInfo.Acceleration", "40");
    std::ofstream(folder / "game.json") << game.Text();
    return folder.string();
  }
};

#define EXPECT_RAN(r) ASSERT_EQ((r).status, 0) << (r).err << (r).out

// The menu pages of a player at level 3 with money and no car yet: the garage (for sale,
// locked, owned), the profile's level bar, the shop per kind and at its last stage, the modes
// (both harder ones locked), the map, how to play, the settings.
TEST_F(ScreenTour, MenuPages) {
  const platform::JsonDocument game = ShippedGame();
  WriteProgress(data.path(), 2, HalfwayThrough(game, 2), 30000, {}, -1);
  const RunResult r = Play(R"S(
until scene == Menu 20
wait 0.6
SHOT garage-for-sale
click ui.menuUI.mainMenu.nextCar
click ui.menuUI.mainMenu.nextCar
wait 0.4
SHOT garage-locked
click ui.menuUI.mainMenu.previousCar
click ui.menuUI.mainMenu.previousCar
click ui.menuUI.mainMenu.selectCarButton
wait 0.4
SHOT garage-owned
click ui.menuUI.mainMenu.upgradeButton
SHOT shop-engine
click ui.menuUI.upgradeMenu.turboButton
SHOT shop-turbo
click ui.menuUI.upgradeMenu.transmissionButton
SHOT shop-gearbox
click ui.menuUI.upgradeMenu.nitroButton
SHOT shop-nitro
click ui.menuUI.upgradeMenu.weightButton
SHOT shop-weight
click ui.menuUI.upgradeMenu.engineButton
click ui.menuUI.upgradeMenu.buyButton
expect progress.installedUpgrades.stallionengineStage == 0
click ui.menuUI.upgradeMenu.backButton
click ui.menuUI.mainMenu.raceButton
SHOT modes-locked
click ui.menuUI.selectModes.backButton
click ui.menuUI.mainMenu.miniMapButton
SHOT map
click ui.menuUI.openMap.backButton
click ui.menuUI.mainMenu.showDemoButton
wait 0.5
SHOT how-to-play
wait 2.5
click ui.menuUI.showDemo.roboticModeDemo
wait 2.2
SHOT how-to-play-robotic
click ui.menuUI.showDemo.backButton
wait 0.5
click ui.menuUI.mainMenu.settingsButton
SHOT settings
click ui.menuUI.settingsMenu.controls.openButton
SHOT settings-controls
)S");
  EXPECT_RAN(r);

  const Picture sale = Shot("garage-for-sale");
  // The level bar (16..166 x 664..674) is filled at half: the left quarter shows the fill,
  // the right quarter only its track.
  EXPECT_TRUE(IsAccent(sale.At(53, 669)));
  EXPECT_FALSE(IsAccent(sale.At(128, 669)));
  EXPECT_GT(Share(sale, {560, 600, 160, 32}, IsAccent), 0.6) << "a Buy button that can be used";
  EXPECT_GT(Share(sale, {560, 650, 160, 30}, IsAccent), 0.05) << "the price";

  const Picture locked = Shot("garage-locked");
  EXPECT_LT(Share(locked, {560, 600, 160, 32}, IsAccent), 0.05) << "Buy greyed out";

  const Picture owned = Shot("garage-owned");
  EXPECT_LT(Share(owned, {560, 650, 160, 30}, IsAccent), 0.01) << "no price once bought";

  EXPECT_GT(Share(Shot("shop-engine"), {540, 22, 200, 40}, IsAccent), 0.6);

  const Picture modes = Shot("modes-locked");
  EXPECT_GT(Share(modes, {706, 400, 36, 36}, IsLight), 0.2) << "the robotic padlock";
  EXPECT_GT(Share(modes, {942, 400, 36, 36}, IsLight), 0.2) << "the automatic padlock";
  EXPECT_TRUE(IsAccent(modes.At(404, 447))) << "the frame round the chosen manual mode";
  EXPECT_TRUE(IsDim(modes.At(640, 710))) << "the dimmed backdrop";

  const Picture demo = Shot("how-to-play-robotic");
  EXPECT_GT(Share(demo, {300, 222, 680, 34}, IsAccent), 0.003) << "the player's car";
  // The controls page covers the rest of the settings, the ghost switch too.
  EXPECT_GT(Share(Shot("settings"), {240, 226, 200, 32}, IsButton), 0.5);
  EXPECT_LT(Share(Shot("settings-controls"), {240, 226, 200, 32}, IsButton), 0.1);
  for (const char* name : {"shop-turbo", "shop-gearbox", "shop-nitro", "shop-weight", "map",
                           "how-to-play", "settings"})
    Shot(name);
}

// A player at level 6: the robotic mode opens (its gift notice plays once) and the automatic
// one is still locked; the engine is fully upgraded.
TEST_F(ScreenTour, ModesOpenAndTheGiftNotice) {
  const platform::JsonDocument game = ShippedGame();
  const int engineStages =
      static_cast<int>(game.root().Member("upgradeParameters").Member("engineUpgrades").size());
  WriteProgress(data.path(), 5, HalfwayThrough(game, 5), 30000, {"stallion"}, 0, engineStages - 1);
  const RunResult r = Play(R"S(
until scene == Menu 20
wait 0.5
SHOT gift-notice
wait 1.3
SHOT gift-notice-open
wait 2.5
click ui.menuUI.mainMenu.raceButton
click ui.menuUI.selectModes.roboticstartGameButton
SHOT modes-open
click ui.menuUI.selectModes.backButton
click ui.menuUI.mainMenu.upgradeButton
SHOT shop-last-stage
)S");
  EXPECT_RAN(r);
  EXPECT_LT(Share(Shot("shop-last-stage"), {540, 22, 200, 40}, IsAccent), 0.05)
      << "nothing more to buy";
  const Picture gift = Shot("gift-notice");
  const Picture opened = Shot("gift-notice-open");
  EXPECT_GT(Share(gift, {612, 343, 56, 56}, IsLight), 0.05) << "the closed padlock";
  EXPECT_LT(Share(opened, {612, 343, 56, 56}, IsLight), 0.02) << "gone for the tick";
  const Picture modes = Shot("modes-open");
  EXPECT_LT(Share(modes, {706, 400, 36, 36}, IsLight), 0.05) << "no padlock on robotic";
  EXPECT_GT(Share(modes, {942, 400, 36, 36}, IsLight), 0.2) << "automatic still locked";
  EXPECT_TRUE(IsAccent(modes.At(640, 447))) << "the frame moved to robotic";
}

// A manual race that the player wins (a perfect start, nitro, a perfect shift) with a
// level-up: the countdown with the
// launch gauge, the race without it (and without a gas pedal), the pause menu, the results
// with "New level!" in the race-again button's place and the rating dialog beside them.
TEST_F(ScreenTour, ManualRaceWonWithANewLevel) {
  const platform::JsonDocument game = ShippedGame();
  const int firstBound =
      static_cast<int>(game.root().Member("levels")[0].Member("limits")[1].AsDouble());
  WriteProgress(data.path(), 0, firstBound - 1, 1000, {"stallion"}, 0);
  const RunResult r = Play(R"S(
until race.playerController != none 30
until race.currentTimerValue > 1.2 20
SHOT race-manual-countdown
until race.currentTimerValue > 2 20
key W down
wait 0.4
SHOT race-manual-revving
until race.gameStarted == true 20
key W up
key Space down
key Space up
until player.currentTacho < -30 20
key Up down
key Up up
expect ui.inGameUI.gameUI.dashboard2.active == false
SHOT race-manual
key Escape down
key Escape up
SHOT pause
key Escape down
key Escape up
until race.hasPlayerFinished == true 120
expect race.hasOpponentFinished == false
wait 2.5
SHOT results-win
wait 3.5
SHOT results-win-dialog
)S",
                           {"--race", "1", "--content", QuickRaceContent(Outcome::Win)});
  EXPECT_RAN(r);
  const platform::Rect pedal{1100, 30, 150, 100};
  EXPECT_GT(Share(Shot("race-manual-countdown"), pedal, IsAccent), 0.5) << "the rev pedal";
  // Held for 0.4 s: the launch revs bar (16..186 x 206..216) is filled part of the way.
  const Picture revving = Shot("race-manual-revving");
  EXPECT_TRUE(IsAccent(revving.At(21, 211)));
  EXPECT_FALSE(IsAccent(revving.At(181, 211)));
  const Picture race = Shot("race-manual");
  EXPECT_LT(Share(race, pedal, IsAccent), 0.1) << "no launch gauge nor gas pedal in the race";
  // The launch dial's face stands whole above the bottom edge: its lowest part is face too.
  EXPECT_GT(Share(revving, {610, 34, 60, 12}, IsNearBlack), 0.8) << "the launch dial";
  EXPECT_GT(Share(Shot("pause"), {520, 420, 240, 40}, IsAccent), 0.5) << "Resume";
  const Picture win = Shot("results-win");
  EXPECT_LT(Share(win, {1160, 664, 100, 36}, IsButton), 0.2) << "no dead Pause button";
  const Picture dialog = Shot("results-win-dialog");
  EXPECT_GT(Share(dialog, {560, 156, 160, 36}, IsAccent), 0.5) << "New level! in full view";
  EXPECT_GT(Share(dialog, {676, 240, 140, 32}, IsAccent), 0.5) << "the dialog's Rate us";
}

// An automatic race lost by a player at level 6: the gift car's dialog beside the results,
// claimed, its padlock giving way to the tick; and a robotic race on its way.
TEST_F(ScreenTour, AutomaticRaceLostWithTheGiftCarAndARoboticRace) {
  WriteProgress(data.path(), 5, HalfwayThrough(ShippedGame(), 5), 1000, {"stallion"}, 0);
  RunResult r = Play(R"S(
until race.playerController != none 30
until race.currentTimerValue > 1 20
SHOT race-automatic-countdown
key W down
until race.gameStarted == true 20
wait 1.5
SHOT race-automatic
until race.hasPlayerFinished == true 120
key W up
until ui.inGameUI.gameOver.carGiftPanel.active == true 10
SHOT results-lose-gift
click ui.inGameUI.gameOver.carClaimBtn
wait 0.5
SHOT results-gift-claimed
wait 1.6
SHOT results-gift-tick
)S",
                     {"--race", "3", "--content", QuickRaceContent(Outcome::Loss)});
  EXPECT_RAN(r);
  EXPECT_GT(Share(Shot("race-automatic"), {1100, 40, 140, 100}, IsAccent), 0.5)
      << "the race's gas pedal";
  const platform::Rect mark{976, 352, 40, 40};
  EXPECT_GT(Share(Shot("results-lose-gift"), mark, IsPale), 0.05) << "the gift's padlock";
  EXPECT_GT(Share(Shot("results-gift-tick"), mark, IsGreen), 0.05) << "the tick once it is yours";

  WriteProgress(data.path(), 0, 0, 1000, {"stallion"}, 0);
  r = Play(R"S(
until race.playerController != none 30
until race.currentTimerValue > 1 20
key W down
wait 0.5
SHOT race-robotic-countdown
until race.gameStarted == true 20
wait 1.2
SHOT race-robotic
)S",
           {"--race", "2", "--content", QuickRaceContent(Outcome::Any)});
  EXPECT_RAN(r);
  const Picture robotic = Shot("race-robotic");
  EXPECT_GT(Share(robotic, {1100, 40, 140, 100}, IsAccent), 0.5) << "the race's gas pedal";
}

// The interface scales like a canvas made for 1280 x 720: every button of the garage's
// bottom row is on screen in a small window and in portrait. And the shop's hint for a player
// short of money.
TEST_F(ScreenTour, SmallAndPortraitWindowsShowTheWholeLayout) {
  WriteProgress(data.path(), 0, 0, 1000, {"stallion"}, 0);
  const std::string garage = "until scene == Menu 20\nwait 0.6\n";
  EXPECT_RAN(Play(garage + "SHOT small-window\n", {"--window-size", "800x600"}));
  EXPECT_RAN(Play(garage + "SHOT portrait\nclick ui.menuUI.mainMenu.settingsButton\n"
                           "SHOT portrait-settings\n",
                  {"--window-size", "720x1280"}));
  // 800 x 600 shows 1280 x 960 canvas units at 0.625 pixels each; portrait 1280 x 2276 at
  // 0.5625: the first and the last button of the bottom row.
  // Short of money for a stage the level allows: the shop's hint says so.
  WriteProgress(data.path(), 1, HalfwayThrough(ShippedGame(), 1), 100, {"stallion"}, 0);
  EXPECT_RAN(Play(garage + "click ui.menuUI.mainMenu.upgradeButton\nSHOT shop-short-of-money\n"));
  EXPECT_GT(Share(Shot("shop-short-of-money"), {440, 146, 400, 26}, IsAccent), 0.02)
      << "the tap hint";
  const Picture small = Shot("small-window");
  ASSERT_EQ(small.width, 800);
  EXPECT_GT(Share(small, {160, 16, 50, 18}, IsButton), 0.5) << "Settings";
  EXPECT_GT(Share(small, {586, 16, 50, 18}, IsButton), 0.5) << "Rate us";
  const Picture portrait = Shot("portrait");
  ASSERT_EQ(portrait.height, 1280);
  EXPECT_GT(Share(portrait, {145, 14, 48, 16}, IsButton), 0.5) << "Settings";
  EXPECT_GT(Share(portrait, {527, 14, 48, 16}, IsButton), 0.5) << "Rate us";
  Shot("portrait-settings");
}

// A screen with a notch: the pages keep to the safe area, their dimmed backdrop covers the
// notch strip too. And a content folder without interface.json shows the shipped look.
TEST_F(ScreenTour, NotchStripAndContentWithoutALayout) {
  WriteProgress(data.path(), 0, 0, 1000, {"stallion"}, 0);
  EXPECT_RAN(
      Play("until scene == Menu 20\nwait 0.5\nSHOT notch-garage\n"
           "click ui.menuUI.mainMenu.raceButton\nSHOT notch-modes\n",
           {"--safe-area", "0,0,1280,660"}));
  // The brightest point of the garage's strip (y 660..720) is dimmed on the modes page.
  const Picture garage = Shot("notch-garage");
  int bx = 0, by = 662, best = -1;
  for (int y = 662; y < 718; y += 2)
    for (int x = 0; x < garage.width; x += 2) {
      const Rgb c = garage.At(x, y);
      if (c[0] + c[1] + c[2] > best) best = c[0] + c[1] + c[2], bx = x, by = y;
    }
  EXPECT_FALSE(IsDim(garage.At(bx, by))) << "the scene shows in the strip";
  EXPECT_TRUE(IsDim(Shot("notch-modes").At(bx, by))) << "the backdrop covers the strip";

  TempDir bare;
  fs::copy(DRAGRACE_SOURCE_ASSETS, bare.path(), fs::copy_options::recursive);
  fs::remove(bare.path() / "interface.json");
  WriteProgress(data.path(), 0, 0, 30000, {}, -1);
  EXPECT_RAN(Play("until scene == Menu 20\nwait 0.5\nSHOT no-layout\n",
                  {"--content", bare.path().string()}));
  EXPECT_GT(Share(Shot("no-layout"), {560, 600, 160, 32}, IsAccent), 0.6)
      << "the built-in layout's Buy button";
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
