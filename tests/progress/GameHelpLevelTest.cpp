/*
 * Checks how the level follows the score through a list of score bands, and when that leads to a
 * save. Rows set a starting level and score, run the calculation, flush the writer's thread and
 * then look at both the record and the file. A separate table covers the position comparison.
 */
#include <gtest/gtest.h>

#include "progress/GameDataFile.h"
#include "progress/GameHelpLevel.h"
#include "support/ProgressFixture.h"

namespace game {
namespace {

using Level = progress_test::ServicesFixture;

GameAssets WithBands(std::initializer_list<float> uppers) {
  GameAssets a;
  // Each band begins where the previous one ended: upper bounds 100, 250 and 500 give 0 to 100,
  // 100 to 250 and 250 to 500.
  float lower = 0;
  for (float upper : uppers) {
    GameHelp::LevelFramework level;
    level.limits = {lower, upper};
    a.levels.push_back(level);
    lower = upper;
  }
  return a;
}

TEST_F(Level, FollowsTheScoreUpwardsAndSavesOnlyWhenABandMatches) {
  struct Case {
    int32_t level, score, wantLevel;
    bool writes;
  };
  // A score exactly on a bound stays in its level, as the race results count it.
  const Case cases[] = {
      {0, 99, 0, true},  {0, 100, 0, true},  {0, 101, 1, true},   {0, 249, 1, true},
      {0, 300, 2, true}, {0, 600, 2, true},  {2, 500, 2, true},   {2, 50, 2, true},
      {1, 0, 1, true},   {-3, 120, 1, true}, {7, 9999, 7, false},
  };
  for (const auto& c : cases) {
    GameAssets assets = WithBands({100, 250, 500});
    assets.valuesToSave.currentLevel = c.level;
    assets.valuesToSave.currentScore = c.score;
    // The previous row's file has to go, or its presence would be taken for a save by this row.
    std::filesystem::remove(gameDataFile());
    GameHelp::CalculateLevel(rt, assets);
    services->FlushWrites();  // the save is written on the writer's thread
    EXPECT_EQ(assets.valuesToSave.currentLevel, c.wantLevel) << c.level << " / " << c.score;
    EXPECT_EQ(std::filesystem::exists(gameDataFile()), c.writes) << c.level << " / " << c.score;
    if (c.writes) {
      EXPECT_EQ(progress_test::ReadFile(gameDataFile()), GameDataFile::ToText(assets.valuesToSave));
    }
  }
}

TEST_F(Level, NoLevelsNoChange) {
  GameAssets assets;
  assets.valuesToSave.currentScore = 1000;
  GameHelp::CalculateLevel(rt, assets);
  EXPECT_EQ(assets.valuesToSave.currentLevel, 0);
  EXPECT_FALSE(std::filesystem::exists(gameDataFile()));
}

TEST(ReachedPosition, EachAxisWithinLessThanOne) {
  struct Case {
    platform::Vec3 a, b;
    bool want;
  };
  // The distance on each axis must be under 1 in either direction. Exactly 1 already fails, and
  // {5, 3, 5} fails on its second axis although the other two match.
  const Case cases[] = {
      {{0, 0, 0}, {0.99f, -0.99f, 0.5f}, true},
      {{0, 0, 0}, {1, 0, 0}, false},
      {{5, 5, 5}, {5, 3, 5}, false},
      {{-2, 0, 0}, {-2.5f, 0, -0.2f}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(GameHelp::ReachedPosition(c.a, c.b), c.want);
}

}  // namespace
}  // namespace game
