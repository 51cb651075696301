/*
 * Runs scripts against a live session on the shipped content and compares what they print with
 * state that the tests set or read directly in C++. A test changes the settings, the game assets
 * or the scene through the session, and Run then executes script lines that must see the same
 * state. Run gives 0 when the script succeeds, and the fixture collects its output in out and its
 * errors in err. The output is compared as a whole, so an extra printed line fails a test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Session.h"
#include "app/automation/ScriptRunner.h"
#include "app/content/GameContent.h"
#include "app/scenes/BuildList.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "progress/GameAssets.h"
#include "support/RunGame.h"
#include "support/ShippedSession.h"
#include "vehicle/VehicleController.h"

namespace {

using SessionFixture = apptest::ShippedSession;

TEST_F(SessionFixture, StoredSettingsAndTheGameDataFileReadAsTheyAre) {
  auto& settings = session->services().settings();
  settings.SetInt("FreeCar", 1);
  settings.SetFloat("musicVolume", 0.25f);
  // The temporary stream closes the file at the end of this statement, before the script reads it.
  // The script prints the text as stored, without reformatting.
  std::ofstream(data.path() / "GameData.json") << R"({"currentScore":3})";
  // rating_panel is not set here, which is why it must print none and not 0 or an empty text.
  EXPECT_EQ(Run("print prefs.FreeCar\n"
                "print prefs.musicVolume\n"
                "print prefs.rating_panel\n"
                "print file\n"
                "expect prefs.FreeCar == 1\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "prefs.FreeCar = 1\n"
            "prefs.musicVolume = 0.25\n"
            "prefs.rating_panel = none\n"
            "file = {\"currentScore\":3}\n");
}

TEST_F(SessionFixture, TheCarListsHoldTheirTemplates) {
  EXPECT_EQ(Run("until scene == Menu\n"
                "print progress.currentOpponent\n"),
            0);
  // Reads the asset after the menu is reached, so the templates are checked in the state the
  // running game uses.
  auto* assets = session->runtime().LoadResource<game::GameAssets>("GameAssets");
  ASSERT_NE(assets, nullptr);
  ASSERT_EQ(assets->carsList.size(), 3u);
  for (const auto& car : assets->carsList) {
    // Asserted because the next lines go through the reference.
    ASSERT_TRUE(car.vehicleController.IsSet());
    EXPECT_FALSE(car.vehicleController->carId.empty());
    EXPECT_EQ(car.vehicleController->gears.size(), 5u);
    EXPECT_TRUE(car.vehicleController->object().IsTemplate());
  }
  EXPECT_EQ(assets->opponentCarsList.at(1).vehicleController->carId, "police");
  EXPECT_EQ(out.str(), "progress.currentOpponent = 0\n");
}

TEST_F(SessionFixture, TheLiveProgressRecord) {
  auto* assets = session->runtime().LoadResource<game::GameAssets>("GameAssets");
  ASSERT_NE(assets, nullptr);
  // Must stay a reference: the script is expected to see these edits in the record itself, and a
  // copy would leave it unchanged.
  auto& progress = assets->valuesToSave;
  progress.currentMoney = 10000;
  progress.purchasedCars = {"police", "prometeo"};
  // The key is the car id and the upgrade name joined, police and engineStage. A stored 0 must
  // print as 0, while policeturboStage, which is not stored, prints none.
  progress.installedUpgrades.Set("policeengineStage", 0);
  progress.installedUpgrades.Set("policespeed", 262);
  EXPECT_EQ(Run("print progress.currentMoney\n"
                "print progress.purchasedCars\n"
                "print progress.installedUpgrades.policeengineStage\n"
                "print progress.installedUpgrades.policespeed\n"
                "print progress.installedUpgrades.policeturboStage\n"
                "print progress.noSuchField\n"),
            0);
  EXPECT_EQ(out.str(),
            "progress.currentMoney = 10000\n"
            "progress.purchasedCars = police,prometeo\n"
            "progress.installedUpgrades.policeengineStage = 0\n"
            "progress.installedUpgrades.policespeed = 262\n"
            "progress.installedUpgrades.policeturboStage = none\n"
            "progress.noSuchField = none\n");
}

TEST_F(SessionFixture, ARaceCanBeEnteredDirectly) {
  ASSERT_EQ(Run("until scene == Menu\n"), 0);
  // The modes entered here are 1 and 3; 4 must be refused with false, without disturbing the entry
  // that follows.
  EXPECT_FALSE(app::EnterRace(session->runtime(), 4));
  ASSERT_TRUE(app::EnterRace(session->runtime(), 3));
  EXPECT_EQ(Run("frames 1\nprint scene\nprint sceneIndex\nprint mode\n"), 0);
  // The scene index is one above the level number here: Level 3 is scene 4.
  EXPECT_EQ(out.str(), "scene = Level 3\nsceneIndex = 4\nmode = 3\n");
  ASSERT_TRUE(app::EnterRace(session->runtime(), 1));  // and back: every run starts in manual
  EXPECT_EQ(Run("frames 1\nexpect scene == \"Level 1\"\nexpect mode == 1\n"), 0) << err.str();
}

TEST_F(SessionFixture, AppPauseAndResumeReachTheComponents) {
  // Records the callbacks as words in a list owned by the test. The pointer starts as null and the
  // callbacks do not check it, so it has to be set before a script pauses the app.
  struct Listener : platform::ComponentOf<Listener> {
    std::vector<std::string>* calls = nullptr;
    void OnAppPause(bool p) override { calls->push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { calls->push_back(f ? "focus" : "blur"); }
  };
  std::vector<std::string> calls;
  ASSERT_EQ(Run("until scene == Menu\n"), 0);
  auto& l = session->runtime().activeScene().CreateObject("L").AddComponent<Listener>();
  l.calls = &calls;
  EXPECT_EQ(Run("app-pause\napp-resume\n"), 0);
  // The order matters as much as the calls: focus is lost before the pause and comes back after
  // the resume.
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
