// Whole races in a race scene assembled from content: the countdown and launch, the race and
// its finish, the results with money, score and level, pause, retry and the ways out.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio_text/StoredSettings.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Scene.h"
#include "race/RaceFormat.h"
#include "race/RacePlatform.h"
#include "services/RewardAd.h"
#include "support/PhoneBackend.h"
#include "support/RaceFixture.h"
#include "vehicle/CameraShakeManager.h"
#include "vehicle/CarHelp.h"

namespace game::testing {
namespace {

class RaceFlowTest : public RaceFixture {
 protected:
  void SetUp() override {
    GameManager::winCounter = 0;
    GameManager::loseCounter = 0;
  }

  platform::Button& Button(const platform::Handle<platform::Button>& b) { return *b; }
  std::string TextOf(const platform::Handle<platform::Text>& t) { return t ? t->text : "<unset>"; }

  // A quick opponent: 2 speed units more per physics step up to 200.
  static void FastOpponent(app::GameContent& c) {
    const std::string car = c.opponentVehicles.at(0).path;
    c.gameDocument.Set(car + ".carInfo.MaxSpeed", "200");
    c.gameDocument.Set(car + ".carInfo.Acceleration", "400");
    c.gameDocument.Set(car + ".gears", R"([{"maxTransferSpeed": 200}])");
  }
};

// The player's car of race-basic in first gear: 0.5 more speed per physics step up to 50, and
// 0.3 x speed world units per second. Counts the physics steps it needs for `distance`.
int StepsToCover(float distance, float step) {
  float x = 0;
  float v = 0;
  int steps = 0;
  while (x < distance) {
    x += v * 0.3f * step;  // the car moves with the speed of the previous step
    v = std::min(v + 0.5f, 50.0f);
    ++steps;
  }
  return steps;
}

TEST_F(RaceFlowTest, AManualRaceWithoutShiftingTakesTheTimeTheDriveModelGives) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilPlayerFinished());
  GameManager& gm = race();
  // The finish counts once the car is within 1.0 of the finish point, measured from the car's
  // height on the road to the spawn point's height.
  const float dy = gm.playerSpawnPoint->transform().position().y - 0.01f;
  const float reach = gm.finishFlagDistance - std::sqrt(1.0f - dy * dy);
  const float step = rt->time().fixedDeltaTime();
  const float predicted = static_cast<float>(StepsToCover(reach, step)) * step;
  EXPECT_NEAR(gm.playerTime, predicted, 2 * kFrame) << "predicted " << predicted;
  EXPECT_EQ(player().currentTransmission, 0);
  EXPECT_FALSE(gm.playerPerfectStart);
  EXPECT_FALSE(gm.playerGoodStart);
  // The timer stops at the finish.
  const float atFinish = gm.playerTime;
  Frames(30);
  EXPECT_EQ(gm.playerTime, atFinish);
}

// What the racing screen tells from the moment the cars stand until the results: the gear
// from the start, the revs bars with the revs, a camera shake per up-shift, and no racing
// screen (nor its dead pause button) around the results.
TEST_F(RaceFlowTest, TheRacingScreenShowsTheRaceAndMakesWayForTheResults) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilCars());
  auto& screen = ui().inGameUI.gameUI;
  auto& dashboard = screen.dashboards[0];
  EXPECT_EQ(TextOf(dashboard.currentGearText), "1");
  platform::SceneObject& pedal = screen.gasButton2->object();
  ASSERT_TRUE(RunUntil([&] { return race().currentTimerValue >= 0.3f; }));
  ASSERT_TRUE(uiModule->Press(pedal));
  Frames(30);
  const float launchRevs = screen.tachoProgressBar2->fillAmount();
  EXPECT_GT(launchRevs, 0.1f);
  EXPECT_NEAR(launchRevs, CarHelp::NeedleFraction(player().estimatedSpeed, 50), 0.05f);
  ASSERT_TRUE(RunUntilStart());
  ASSERT_TRUE(uiModule->Release(pedal));
  Frames(60);
  EXPECT_NEAR(dashboard.tachoProgressBar->fillAmount(),
              CarHelp::NeedleFraction(player().estimatedSpeed,
                                      static_cast<float>(player().gears[0].maxTransferSpeed)),
              0.05f);
  EXPECT_GT(dashboard.tachoProgressBar->fillAmount(), 0.1f);

  ASSERT_NE(CameraShakeManager::instance.Get(), nullptr);
  const int impulses = player().impulseSource->impulseCount();
  race().SwitchGear("+");
  EXPECT_EQ(player().impulseSource->impulseCount(), impulses + 1);
  EXPECT_EQ(TextOf(dashboard.currentGearText), "2");

  ASSERT_TRUE(RunUntilPlayerFinished());
  Frames(1);
  EXPECT_FALSE(screen.pauseButton->object().activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return ui().inGameUI.gameOver.mainObject->activeInHierarchy(); }));
  EXPECT_FALSE(screen.mainObject->activeInHierarchy());
  EXPECT_FALSE(dashboard.mainObject->activeInHierarchy());
}

struct LaunchCase {
  const char* name;
  platform::Vec2 perfectStartRange;
  // Countdown time at which the launch pedal goes down; it stays down until the start.
  float pressAt;
  bool perfect;
  bool good;
  float launchSpeed;
};

class LaunchTest : public RaceFlowTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, TheNeedleAtTheGreenLightDecidesTheLaunch) {
  const LaunchCase& c = GetParam();
  Enter("race-basic", GameModes::MANUAL, 0, [&](app::GameContent& content) {
    content.data.gameUI.perfectStartRange = c.perfectStartRange;
  });
  ASSERT_TRUE(RunUntil([&] { return race().currentTimerValue >= c.pressAt; }));
  platform::SceneObject& pedal = race().UIManager->inGameUI.gameUI.gasButton2->object();
  ASSERT_TRUE(uiModule->Press(pedal));
  EXPECT_TRUE(race().pressGas2);
  ASSERT_TRUE(RunUntilStart());
  GameManager& gm = race();
  EXPECT_EQ(gm.playerPerfectStart, c.perfect);
  EXPECT_EQ(gm.playerGoodStart, c.good);
  ASSERT_TRUE(uiModule->Release(pedal));
  EXPECT_FALSE(gm.pressGas2);
  if (c.perfect) {
    EXPECT_EQ(TextOf(ui().inGameUI.gameUI.gamePopUp), L("perfect_start") + "!");
  }
  if (c.good) {
    EXPECT_EQ(TextOf(ui().inGameUI.gameUI.gamePopUp), L("good_start"));
  }
  // The launch ramp eases the car to its launch speed before the drive model takes over.
  ASSERT_TRUE(RunUntil([&] { return player().startDriving; }, 5));
  EXPECT_NEAR(player().currentSpeed, c.launchSpeed, 1.0f);
}

// The launch gauge reads 100 - 200 x speed / 50 degrees; the pedal adds 25 speed per second.
INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchTest,
    ::testing::Values(
        // Held 1.0 s: speed 25, needle at 0 degrees, inside (-50, 50).
        LaunchCase{"perfect", {-50, 50}, 0.3f, true, false, 10},
        // Held 1.2 s: speed 30, needle at -20: outside (-30, -60), inside (0, -60).
        LaunchCase{"good", {-30, -60}, 0.1f, false, true, 6},
        // Held 1.2 s with the default band: perfect.
        LaunchCase{"perfect late", {-50, 50}, 0.1f, true, false, 10},
        // Pressed at the last moment: the needle is still near rest, no bonus.
        LaunchCase{"none", {-50, 50}, 1.25f, false, false, 0}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(RaceFlowTest, AFasterRandomOpponentWinsAndTheResultsSayHowMuchTheLoserEarned) {
  Enter("race-basic", GameModes::MANUAL, 0, FastOpponent);
  ASSERT_TRUE(assets().randomOpponents);
  ASSERT_TRUE(RunUntil([&] { return race().hasOpponentFinished; }));
  GameManager& gm = race();
  auto& results = ui().inGameUI.gameOver;
  EXPECT_FALSE(gm.hasPlayerFinished);
  // The opponent's line goes up at once; the results wait for the player.
  char buffer[32];
  // Written by the race frame with its own "Time - ", and again by the results with the
  // localized word.
  const std::string opponentTime(FormatGeneral(gm.opponentTime, buffer));
  EXPECT_EQ(TextOf(results.firstPlayerStats), "Rival         |       Time - " + opponentTime);
  const std::string opponentLine = "Rival         |       " + L("time") + " - " + opponentTime;
  EXPECT_FALSE(results.mainObject->activeInHierarchy());

  ASSERT_TRUE(RunUntilPlayerFinished());
  EXPECT_TRUE(results.mainObject->activeInHierarchy());
  EXPECT_TRUE(results.secondPlace->activeSelf());
  EXPECT_FALSE(results.firstPlace->activeSelf());
  EXPECT_EQ(TextOf(results.secondPlaceTxt), "2nd " + L("place"));
  EXPECT_EQ(TextOf(results.firstPlayerStats), opponentLine);
  EXPECT_EQ(TextOf(results.secondPlayerStats),
            "You         |       " + L("time") + " - " +
                std::string(FormatGeneral(gm.playerTime, buffer)));
  EXPECT_EQ(TextOf(results.raceProfit), "$25");
  EXPECT_EQ(TextOf(results.perfectStart), "$0");
  EXPECT_EQ(TextOf(results.perfectShifts), "$0");
  EXPECT_EQ(TextOf(results.distanceBonus), "$0");
  EXPECT_EQ(TextOf(results.generalRaceProfit), "+$25");
  EXPECT_EQ(gm.generalMoney, 25);
  EXPECT_EQ(gm.generalPoints, 10);
  EXPECT_EQ(assets().valuesToSave.currentMoney, 25);
  EXPECT_EQ(assets().valuesToSave.currentScore, 10);
  EXPECT_EQ(GameManager::loseCounter, 1);
  EXPECT_EQ(GameManager::winCounter, 0);
  EXPECT_EQ(TextOf(results.levelText), L("level") + "-1");
  EXPECT_EQ(TextOf(results.scoreText), "(<color=red>10</color>/100)");
  EXPECT_TRUE(results.retryButton->object().activeSelf());
  // The first loss (odd) checks the gift: no gift below level 5, but no win yet counts as a
  // multiple of four, so the rating prompt follows 2 s later.
  EXPECT_TRUE(results.freeCarGiftLoading->activeSelf());
  Frames(static_cast<int>(2.1f / kFrame));
  EXPECT_TRUE(results.rateUsPanel->activeInHierarchy());
  EXPECT_FALSE(results.freeCarGiftLoading->activeSelf());
}

TEST_F(RaceFlowTest, AWinPaysForTheStartTheShiftsTheResultAndTheLead) {
  Enter("race-basic", GameModes::MANUAL, 0,
        [](app::GameContent& c) { c.data.moneyValues = {100, 25, 50, 30, 20, 3}; });
  ASSERT_TRUE(RunUntilCars());
  GameManager& gm = race();
  // The lead at the finish: 12.5 world units between the cars.
  gm.playerPerfectStart = true;
  gm.perfectShifts = 2;
  gm.playerTime = 12.5f;
  gm.playerCar->SetPosition({-2, 0, 60});
  gm.opponentCar->SetPosition({-2, 0, 47.5f});
  gm.hasPlayerFinished = true;
  gm.ShowMenu(true);
  auto& results = ui().inGameUI.gameOver;
  EXPECT_EQ(TextOf(results.raceProfit), "$100");
  EXPECT_EQ(TextOf(results.perfectStart), "$50");
  EXPECT_EQ(TextOf(results.perfectShifts), "$40");
  // 37.5 is paid truncated, and the row shows what is paid: the rows add up to the total.
  EXPECT_EQ(TextOf(results.distanceBonus), "$37");
  EXPECT_EQ(gm.generalMoney, 227);
  EXPECT_EQ(TextOf(results.generalRaceProfit), "+$227");
  EXPECT_EQ(assets().valuesToSave.currentMoney, 227);
  EXPECT_EQ(TextOf(results.firstPlaceTxt), "1st " + L("place"));
  EXPECT_EQ(TextOf(results.firstPlayerStats), "You         |       " + L("time") + " - 12.5");
  EXPECT_EQ(TextOf(results.secondPlayerStats),
            "Rival         |       " + L("time") + " - " + L("not_finished"));
  EXPECT_EQ(GameManager::winCounter, 1);
  EXPECT_TRUE(gm.victoryParticles->activeSelf());
  EXPECT_EQ(results.firstPlayerBackground->color, results.currentPlayerHighlight);
  // The winner sees the results 1.7 s later.
  EXPECT_FALSE(results.mainObject->activeInHierarchy());
  Frames(static_cast<int>(1.8f / kFrame));
  EXPECT_TRUE(results.mainObject->activeInHierarchy());
}

TEST_F(RaceFlowTest, AtTheLimitOfTheBalanceTheResultsShowWhatWasAdded) {
  Enter("race-basic", GameModes::MANUAL, 0,
        [](app::GameContent& c) { c.data.moneyValues = {707, 25, 0, 0, 0, 0}; });
  ASSERT_TRUE(RunUntilCars());
  GameManager& gm = race();
  assets().valuesToSave.currentMoney = INT32_MAX - 100;
  gm.hasPlayerFinished = true;
  gm.ShowMenu(true);
  EXPECT_EQ(gm.generalMoney, 707);  // what the race earned
  EXPECT_EQ(assets().valuesToSave.currentMoney, INT32_MAX);
  EXPECT_EQ(TextOf(ui().inGameUI.gameOver.generalRaceProfit), "+$100");
}

TEST_F(RaceFlowTest, TheGearButtonsDoNothingAfterTheFinish) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilPlayerFinished());
  auto& screen = ui().inGameUI.gameUI;
  const int gear = player().currentTransmission;
  const int32_t perfect = race().perfectShifts;
  const float volume = player().targetEngineVolume;
  screen.gamePopUp->object().SetActive(false);
  Frames(static_cast<int>(4.0f / kFrame));  // 4 s after the finish
  player().currentTacho = 0;                // in the perfect-shift band
  // What the gear buttons and keys call, whether or not the results cover them.
  race().SwitchGear("+");
  race().SwitchGear("-");
  EXPECT_EQ(player().currentTransmission, gear);
  EXPECT_EQ(race().perfectShifts, perfect);
  EXPECT_FLOAT_EQ(player().targetEngineVolume, volume);
  EXPECT_FALSE(screen.gamePopUp->object().activeSelf());
}

TEST_F(RaceFlowTest, AWinPastTheLevelBoundRaisesTheLevel) {
  Enter("race-basic");
  assets().valuesToSave.currentScore = 70;  // the win brings 40 and the lead more
  ASSERT_TRUE(RunUntilPlayerFinished());
  auto& results = ui().inGameUI.gameOver;
  const auto& values = assets().valuesToSave;
  EXPECT_EQ(values.currentLevel, 1);
  EXPECT_EQ(values.currentScore, 101);  // score beyond the bound is dropped
  EXPECT_EQ(TextOf(results.levelText), L("level") + "-1");
  EXPECT_EQ(TextOf(results.scoreText), "(100/100)");
  EXPECT_TRUE(results.newLevelPopup->object().activeSelf());
  EXPECT_FALSE(results.retryButton->object().activeSelf());
}

class PedalModeTest : public RaceFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PedalModeTest, TheGasPedalDrivesAndTheGearButtonsStayHidden) {
  Enter("race-basic", GetParam());
  EXPECT_EQ(rt->activeScene().name(), "Level " + std::to_string(GetParam()));
  ASSERT_TRUE(RunUntilStart());
  Frames(2);
  auto& dashboard = ui().inGameUI.gameUI.dashboards[0];
  EXPECT_TRUE(dashboard.gasButton->object().activeInHierarchy());
  EXPECT_FALSE(dashboard.nextGearButton->object().activeSelf());
  EXPECT_FALSE(dashboard.previousGearButton->object().activeSelf());
  ASSERT_TRUE(uiModule->Press(dashboard.gasButton->object()));
  EXPECT_TRUE(race().pressGas);
  EXPECT_TRUE(race().pressGasUI);
  Frames(60);
  EXPECT_GT(player().currentSpeed, 20.0f);
  ASSERT_TRUE(uiModule->Release(dashboard.gasButton->object()));
  EXPECT_FALSE(race().pressGas);
}

INSTANTIATE_TEST_SUITE_P(Modes, PedalModeTest,
                         ::testing::Values(GameModes::ROBOTIC, GameModes::AUTOMATIC));

TEST_F(RaceFlowTest, AManualUpShiftOutsideTheBandSaysWhyItWasNotPerfect) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilStart());
  Frames(2);
  auto& screen = ui().inGameUI.gameUI;
  auto& dashboard = screen.dashboards[0];
  // Just off the line the needle sits near rest, far from the full-speed end: too early.
  ASSERT_TRUE(uiModule->Tap(*dashboard.nextGearButton));
  EXPECT_EQ(player().currentTransmission, 1);
  EXPECT_TRUE(screen.gamePopUp->object().activeInHierarchy());
  EXPECT_EQ(TextOf(screen.gamePopUp), L("too_early") + "!");
  // The notice goes after 2 s.
  Frames(static_cast<int>(2.1f / kFrame));
  EXPECT_FALSE(screen.gamePopUp->object().activeSelf());
  // In the top gear no notice at all.
  ASSERT_TRUE(uiModule->Tap(*dashboard.nextGearButton));
  EXPECT_FALSE(screen.gamePopUp->object().activeSelf());
  // And down again.
  ASSERT_TRUE(uiModule->Tap(*dashboard.previousGearButton));
  EXPECT_EQ(player().currentTransmission, 0);
}

TEST_F(RaceFlowTest, TimeSpentInThePauseMenuDoesNotCount) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilStart());
  Frames(20);
  GameManager& gm = race();
  auto& screen = ui().inGameUI.gameUI;
  ASSERT_TRUE(screen.pauseButton->object().activeInHierarchy());
  ASSERT_TRUE(uiModule->Tap(*screen.pauseButton));
  EXPECT_TRUE(gm.pause);
  // The pause button's click is heard although the pause stops every other sound.
  EXPECT_TRUE(ui().clickSound->ignoreListenerPause);
  EXPECT_TRUE(ui().clickSound->isPlaying());
  EXPECT_EQ(rt->time().timeScale(), 0.0f);
  EXPECT_TRUE(audio->paused());
  EXPECT_TRUE(ui().inGameUI.pauseMenu.mainObject->activeInHierarchy());
  const float playerTime = gm.playerTime;
  const float opponentTime = gm.opponentTime;
  const platform::Vec3 at = player().transform().position();
  Frames(120);
  EXPECT_EQ(gm.playerTime, playerTime);
  EXPECT_EQ(gm.opponentTime, opponentTime);
  EXPECT_EQ(player().transform().position(), at);

  // The settings panel and back keep the game paused.
  ASSERT_TRUE(uiModule->Tap(*ui().inGameUI.pauseMenu.optionsButton));
  EXPECT_TRUE(gm.isOptionsMenuOpened);
  EXPECT_TRUE(ui().menuUI.settingsMenu.mainObject->activeInHierarchy());
  ASSERT_TRUE(uiModule->Tap(*ui().menuUI.settingsMenu.backButton));
  EXPECT_TRUE(ui().inGameUI.pauseMenu.mainObject->activeInHierarchy());
  EXPECT_EQ(rt->time().timeScale(), 0.0f);

  ASSERT_TRUE(uiModule->Tap(*ui().inGameUI.pauseMenu.resumeButton));
  EXPECT_FALSE(gm.pause);
  EXPECT_EQ(rt->time().timeScale(), 1.0f);
  EXPECT_FALSE(audio->paused());
  // Resumed in MANUAL: gear buttons back, no gas pedal.
  Frames(1);
  auto& dashboard = screen.dashboards[0];
  EXPECT_TRUE(dashboard.nextGearButton->object().activeInHierarchy());
  EXPECT_FALSE(dashboard.gasButton->object().activeSelf());
  EXPECT_GT(gm.playerTime, playerTime);
}

TEST_F(RaceFlowTest, RetryStartsAfreshButKeepsTheCounters) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilPlayerFinished());
  Frames(static_cast<int>(2.0f / kFrame));
  ASSERT_EQ(GameManager::winCounter, 1);
  auto& results = ui().inGameUI.gameOver;
  // One race-again button on show: the one the level rule shows.
  EXPECT_FALSE(results.restart->object().activeInHierarchy());
  ASSERT_TRUE(results.retryButton->object().activeInHierarchy());
  ASSERT_TRUE(uiModule->Tap(*results.retryButton));
  Frames(1);
  EXPECT_EQ(rt->activeScene().name(), "Level 1");
  EXPECT_FALSE(race().hasPlayerFinished);
  EXPECT_EQ(race().playerTime, 0.0f);
  EXPECT_EQ(GameManager::winCounter, 1);
  ASSERT_TRUE(RunUntilPlayerFinished());
  EXPECT_EQ(GameManager::winCounter, 2);
  EXPECT_EQ(GameManager::loseCounter, 0);
}

TEST_F(RaceFlowTest, TheWaysOutOfTheRace) {
  Enter("race-basic");
  ASSERT_TRUE(RunUntilPlayerFinished());
  Frames(static_cast<int>(2.0f / kFrame));
  // To the upgrade shop: straight to the menu with the shop flag set.
  MainMenuManager::openUpgradeMenu = false;
  race().GotoUpgrade();
  Frames(1);
  EXPECT_EQ(rt->activeScene().buildIndex(), kMenuScene);
  EXPECT_TRUE(MainMenuManager::openUpgradeMenu);
  MainMenuManager::openUpgradeMenu = false;

  // Exit: through the splash scene, 0.2 s later.
  rt->LoadSceneNow(2);
  ASSERT_TRUE(RunUntilStart());
  Frames(2);
  ASSERT_TRUE(uiModule->Tap(*ui().inGameUI.gameUI.pauseButton));
  ASSERT_TRUE(uiModule->Tap(*ui().inGameUI.pauseMenu.exitButton));
  EXPECT_EQ(rt->time().timeScale(), 1.0f);
  Frames(6);
  EXPECT_EQ(rt->activeScene().name(), "Level 1");
  Frames(12);
  EXPECT_EQ(rt->activeScene().buildIndex(), 0);
}

TEST_F(RaceFlowTest, TheFirstWinAtLevelFiveOffersTheGiftCarForAnAdvert) {
  Enter("race-basic", GameModes::MANUAL, 0, [](app::GameContent& c) {
    c.data.levels.clear();
    for (int i = 0; i < 8; ++i) {
      c.data.levels.push_back({{static_cast<float>(i) * 1000, static_cast<float>(i + 1) * 1000}});
    }
  });
  rt->activeScene().CreateObject("Rewarded Ads").AddComponent<RewardAd>();
  assets().valuesToSave.currentLevel = 5;
  assets().valuesToSave.currentScore = 5000;
  ASSERT_TRUE(RunUntilPlayerFinished());
  auto& results = ui().inGameUI.gameOver;
  // 3 s to the offer, 2 s of waiting indicator.
  Frames(static_cast<int>(3.1f / kFrame));
  EXPECT_TRUE(results.freeCarGiftLoading->activeSelf());
  Frames(static_cast<int>(2.1f / kFrame));
  EXPECT_FALSE(results.freeCarGiftLoading->activeSelf());
  ASSERT_TRUE(results.carGiftPanel->activeInHierarchy());

  ASSERT_TRUE(uiModule->Tap(*results.carClaimBtn));
  EXPECT_EQ(race_platform::StoredInt(*rt, StoredSettings::kFreeCar), 1);
  const auto& owned = assets().valuesToSave.purchasedCars;
  EXPECT_NE(std::find(owned.begin(), owned.end(), "prometeo"), owned.end());
  EXPECT_FALSE(results.carClaimBtn->object().activeSelf());
  EXPECT_TRUE(results.carLockImg->activeSelf());
  Frames(static_cast<int>(1.1f / kFrame));
  EXPECT_FALSE(results.carLockImg->activeSelf());
  EXPECT_FALSE(results.carTickImg->activeSelf());
  Frames(static_cast<int>(1.0f / kFrame));
  EXPECT_TRUE(results.carTickImg->activeSelf());
  Frames(static_cast<int>(2.3f / kFrame));
  EXPECT_FALSE(results.carGiftPanel->activeSelf());
}

TEST_F(RaceFlowTest, TurningAwayFromTheGamePausesTheRaceOnce) {
  Enter("race-basic");
  rt->SendAppFocus(false);  // still looking for an opponent: nothing to pause
  EXPECT_FALSE(race().pause);
  ASSERT_TRUE(RunUntilStart());
  rt->SendAppFocus(false);
  EXPECT_TRUE(race().pause);
  EXPECT_TRUE(ui().inGameUI.pauseMenu.mainObject->activeInHierarchy());
  EXPECT_EQ(rt->time().timeScale(), 0.0f);
  rt->SendAppPause(true);  // then to the background: still paused, not resumed
  rt->SendAppPause(false);
  rt->SendAppFocus(true);
  EXPECT_TRUE(race().pause);
  race().Pause();
  EXPECT_FALSE(race().pause);
  ASSERT_TRUE(RunUntilPlayerFinished());
  rt->SendAppFocus(false);  // the results are not paused
  EXPECT_FALSE(race().pause);
}

TEST_F(RaceFlowTest, TheRatingPromptPaysOnceAndThanksAtOnceBesideADesktopBrowser) {
  Enter("race-basic");  // its services.json names a store page
  ASSERT_TRUE(RunUntilPlayerFinished());
  auto& results = ui().inGameUI.gameOver;
  // Below level 5 the first win brings the rating prompt instead of the gift.
  Frames(static_cast<int>(5.2f / kFrame));
  ASSERT_TRUE(results.rateUsPanel->activeInHierarchy());
  EXPECT_TRUE(results.rateUsBackground->activeSelf());
  EXPECT_FALSE(results.carGiftPanel->activeSelf());
  const int32_t money = assets().valuesToSave.currentMoney;

  ASSERT_TRUE(uiModule->Tap(*results.rateUsBtn));
  EXPECT_EQ(assets().valuesToSave.currentMoney, money + 1000);
  EXPECT_EQ(race().checkRatingPanel(), 1);
  EXPECT_FALSE(results.rateUsPanel->activeSelf());
  // Opening the store beside the game pauses nothing: the thanks show at once.
  EXPECT_TRUE(results.ratingPopUp->activeSelf());
  EXPECT_EQ(TextOf(results.ratingPopUpTxt), L("you_got") + ": $1000");
  EXPECT_FALSE(race().isRated);
  Frames(static_cast<int>(3.6f / kFrame));
  EXPECT_FALSE(results.ratingPopUp->activeSelf());
  EXPECT_FALSE(results.rateUsBackground->activeSelf());
}

TEST_F(RaceFlowTest, OnAPhoneOnlyTheReturnFromTheStoreBringsTheThanks) {
  Enter("race-basic");  // its services.json names a store page
  rt->AddModule(std::make_unique<testsupport::PhoneBackend>());
  ASSERT_TRUE(RunUntilPlayerFinished());
  auto& results = ui().inGameUI.gameOver;
  Frames(static_cast<int>(5.2f / kFrame));
  ASSERT_TRUE(results.rateUsPanel->activeInHierarchy());
  // A trip to the background before the rating is no visit to the store.
  rt->SendAppPause(true);
  rt->SendAppPause(false);
  Frames(1);

  ASSERT_TRUE(uiModule->Tap(*results.rateUsBtn));
  EXPECT_TRUE(race().isRated);
  Frames(5);
  EXPECT_FALSE(results.ratingPopUp->activeSelf());  // waits for the store to cover the game
  rt->SendAppPause(true);
  rt->SendAppPause(false);
  Frames(1);
  EXPECT_TRUE(results.ratingPopUp->activeSelf());
  EXPECT_EQ(TextOf(results.ratingPopUpTxt), L("you_got") + ": $1000");
  EXPECT_FALSE(race().isRated);
  EXPECT_FALSE(race().appPause);
}

TEST_F(RaceFlowTest, AStorePageThatCannotOpenIsToldToThePlayerAndItsReasonLogged) {
  Enter("race-basic");  // its services.json names a store page
  platform::UrlOpener& urls = rt->module<platform::Services>()->urls();
  urls.SetMode(platform::UrlOpener::Mode::Launch);
  urls.SetLauncher([](const std::string&, std::string& why) {
    why = "xdg-open could not be started (No such file or directory)";
    return false;
  });
  ASSERT_TRUE(RunUntilPlayerFinished());
  auto& results = ui().inGameUI.gameOver;
  Frames(static_cast<int>(5.2f / kFrame));
  ASSERT_TRUE(uiModule->Tap(*results.rateUsBtn));
  EXPECT_TRUE(results.ratingPopUp->activeSelf());
  EXPECT_EQ(TextOf(results.ratingPopUpTxt),
            L("store_not_opened") + "\n" + L("you_got") + ": $1000");
  EXPECT_FALSE(race().isRated);
  EXPECT_TRUE(rt->log().Contains("xdg-open could not be started (No such file or directory)"));
  EXPECT_FALSE(rt->log().Contains("not a web address"));
}

TEST_F(RaceFlowTest, TheRewardedAdvertPaysTheRaceMoneyAgain) {
  Enter("race-basic");
  rt->activeScene().CreateObject("Rewarded Ads").AddComponent<RewardAd>();
  ASSERT_TRUE(RunUntilPlayerFinished());
  Frames(static_cast<int>(1.8f / kFrame));
  auto& results = ui().inGameUI.gameOver;
  const int32_t earned = race().generalMoney;
  ASSERT_GT(earned, 0);
  ASSERT_TRUE(uiModule->Tap(*results.rewardAdButton));
  EXPECT_EQ(assets().valuesToSave.currentMoney, 2 * earned);
  EXPECT_FALSE(results.rewardAdButton->object().activeSelf());
  EXPECT_FALSE(results.generalRaceProfit->object().activeSelf());
  EXPECT_TRUE(results.rewardPopUp->object().activeSelf());
  EXPECT_EQ(TextOf(results.rewardPopUp), L("you_got") + " $" + std::to_string(2 * earned));
}

TEST_F(RaceFlowTest, ASelectedCarOutsideTheCarListLeadsBackToTheMenu) {
  Enter("race-basic", GameModes::MANUAL, 7);
  ASSERT_TRUE(RunUntil([&] { return rt->activeScene().buildIndex() == kMenuScene; }, 5));
  EXPECT_TRUE(rt->log().Contains("The selected car 7 is not in the car list"));
}

TEST_F(RaceFlowTest, AMissingLevelEntryLeavesTheLevelAlone) {
  Enter("race-basic", GameModes::MANUAL, 0, [](app::GameContent& c) { c.data.levels.clear(); });
  ASSERT_TRUE(RunUntilPlayerFinished());
  EXPECT_EQ(assets().valuesToSave.currentLevel, 0);
  EXPECT_EQ(assets().valuesToSave.currentScore, race().generalPoints);
  EXPECT_TRUE(rt->log().Contains("is not in the level table"));
}

}  // namespace
}  // namespace game::testing
