// Best times per car and mode, and the small record files of the data folder that keep them
// and the ghost runs.
#include <gtest/gtest.h>

#include "progress/BestTimes.h"
#include "progress/GhostRuns.h"
#include "support/FreshFolder.h"

namespace game {
namespace {

TEST(BestTimesTest, EachBestImprovesOnItsOwn) {
  BestTimes times;
  const auto first = times.Record("car", 1, 12.5f, 0.3f, 80);
  EXPECT_TRUE(first.finish && first.reaction && first.trap);
  // Faster finish, slower reaction, lower trap speed: only the finish is a best.
  const auto second = times.Record("car", 1, 12.0f, 0.4f, 70);
  EXPECT_TRUE(second.finish);
  EXPECT_FALSE(second.reaction || second.trap);
  // A tie is no best; a mark not reached is left out.
  const auto third = times.Record("car", 1, 12.0f, BestTime::kNone, 90);
  EXPECT_FALSE(third.finish || third.reaction);
  EXPECT_TRUE(third.trap);
  const BestTime* best = times.Find("car", 1);
  ASSERT_NE(best, nullptr);
  EXPECT_FLOAT_EQ(best->finishTime, 12.0f);
  EXPECT_FLOAT_EQ(best->reactionTime, 0.3f);
  EXPECT_FLOAT_EQ(best->trapSpeed, 90.0f);
  // Another mode of the same car is another entry.
  EXPECT_EQ(times.Find("car", 2), nullptr);
}

TEST(BestTimesTest, TheFilesKeepTheirRecordsAndAnUnreadableOneIsKeptAside) {
  const auto folder = progress_test::FreshFolder("best");
  platform::Log log;
  BestTimes times;
  times.Record("car", 3, 9.75f, 0.1f, 120);
  ASSERT_TRUE(times.Save(folder, log));
  GhostRuns ghosts;
  ghosts.Store({"car", 3, 9.75f, 0.1f, {0, 0.5f, 2}});
  ghosts.Store({"car", 3, 9.5f, 0.1f, {0, 1, 3}});  // replaces the first
  ASSERT_TRUE(ghosts.Save(folder, log));

  const BestTimes read = BestTimes::Load(folder, log);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_FLOAT_EQ(read.entries[0].finishTime, 9.75f);
  const GhostRuns runs = GhostRuns::Load(folder, log);
  ASSERT_EQ(runs.runs.size(), 1u);
  const GhostRun* run = runs.Find("car", 3);
  ASSERT_NE(run, nullptr);
  EXPECT_FLOAT_EQ(run->DistanceAt(0.15f), 2.0f);  // halfway between 1 and 3
  EXPECT_FLOAT_EQ(run->DistanceAt(5), 3.0f);      // held at the finish

  // An entry with a member that cannot be read is left out; the file as it was is kept.
  const std::string partly = R"({"entries": [{"mode": "fast"}, {"carId": "car", "mode": 3,
                                              "finishTime": 8.5}]})";
  std::ofstream(folder / BestTimes::kFileName, std::ios::trunc) << partly;
  const BestTimes repaired = BestTimes::Load(folder, log);
  ASSERT_EQ(repaired.entries.size(), 1u);
  EXPECT_FLOAT_EQ(repaired.entries[0].finishTime, 8.5f);
  EXPECT_TRUE(log.Contains("BestTimes.json: entries[0]: left out")) << log.Joined();
  // A file that is no JSON is kept aside whole and the times start empty.
  std::ofstream(folder / BestTimes::kFileName, std::ios::trunc) << "{\"entries\": [";
  EXPECT_TRUE(BestTimes::Load(folder, log).entries.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / BestTimes::kFileName));
  bool keptAside = false;
  bool keptCopy = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    keptAside |= name.starts_with("BestTimes.json.unreadable-");
    keptCopy |= name.starts_with("BestTimes.json.repaired-");
  }
  EXPECT_TRUE(keptAside);
  EXPECT_TRUE(keptCopy);
  EXPECT_TRUE(log.Contains("best times"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
