/*
 * Checks the player record as a whole: the reset to a new player's values, which also empties the
 * settings store, and the round trip through the data folder. The fixture tests have services,
 * where a save is handed to a writer's thread and must be flushed before the file is read. The
 * last test uses a bare runtime, on which saving and loading both return false.
 */
#include <gtest/gtest.h>

#include "audio_text/StoredSettings.h"
#include "progress/GameAssets.h"
#include "progress/GameDataFile.h"
#include "support/ProgressFixture.h"

namespace game {
namespace {

using progress_test::ReadFile;
using Persistence = progress_test::ServicesFixture;

TEST_F(Persistence, ResetGivesTheNewPlayerRecordAndEmptiesTheSettingsStore) {
  // Each field gets a value other than its default, so one that the reset missed would show in the
  // comparison below.
  GameAssets::ValuesToSave v;
  v.currentScore = 5;
  v.currentMoney = 3;
  v.currentLevel = 4;
  v.selectedCar = 2;
  v.currentOpponent = 6;
  v.nickname = "Ann";
  v.purchasedCars = {"police"};
  v.installedUpgrades.Set("policespeed", 300);
  for (auto key : StoredSettings::kAllKeys) settings().SetInt(key, 7);
  settings().SetFloat(StoredSettings::kMusicVolume.name, 0.25f);
  // This key is not one of the listed ones, so its absence later shows that the reset clears the
  // whole store.
  settings().SetInt("someOtherKey", 1);

  v.ResetAllData(rt);

  GameAssets::ValuesToSave want;
  want.currentMoney = 10000;
  EXPECT_EQ(v, want);
  for (auto key : StoredSettings::kAllKeys) EXPECT_FALSE(settings().HasKey(key)) << key;
  EXPECT_FALSE(settings().HasKey("someOtherKey"));
  // With the key gone, Get falls back to the setting's default: 1.0 here, not the 0.25 stored
  // above.
  EXPECT_EQ(StoredSettings::Get(settings(), StoredSettings::kMusicVolume), 1.0f);
  EXPECT_EQ(StoredSettings::Get(settings(), StoredSettings::kCarRacingSound), 1);
  EXPECT_EQ(StoredSettings::Get(settings(), StoredSettings::kStartGameTimer), 0);
  // The reset itself writes no game data; the caller saves.
  EXPECT_FALSE(std::filesystem::exists(gameDataFile()));
}

TEST_F(Persistence, SaveAndLoadGoThroughTheDataFolder) {
  GameAssets::ValuesToSave v;
  v.currentMoney = 42;
  ASSERT_TRUE(GameAssets::SaveDataToFile(rt, v));
  services->FlushWrites();  // written on the writer's thread
  EXPECT_EQ(ReadFile(gameDataFile()), GameDataFile::ToText(v));
  GameAssets::ValuesToSave back;
  EXPECT_TRUE(GameAssets::LoadDataFromFile(rt, back));
  EXPECT_EQ(back, v);
}

TEST(PersistenceWithoutServices, SaveReportsInsteadOfWriting) {
  platform::Runtime rt;
  rt.log().SetEchoToStderr(false);
  GameAssets::ValuesToSave v;
  EXPECT_FALSE(GameAssets::SaveDataToFile(rt, v));
  EXPECT_FALSE(GameAssets::LoadDataFromFile(rt, v));
  EXPECT_TRUE(rt.log().Contains("without a data folder"));
}

}  // namespace
}  // namespace game
