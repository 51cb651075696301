// The frame-time read-out's figures: the median and the worst frame of the last second.
#include <gtest/gtest.h>

#include "platform/backend/desktop/RecentFrames.h"

using platform::RecentFrames;

TEST(RecentFrames, MedianAndWorstOfTheLastSecondOnly) {
  RecentFrames frames;
  EXPECT_EQ(frames.Summarise(0).frames, 0);
  // An old slow frame, then half a second of 10 ms frames with one 40 ms hitch.
  frames.Record(0.5, 0.5);
  double t = 1.0;
  for (int i = 0; i < 50; ++i) frames.Record(t += 0.01, 0.01);
  frames.Record(t += 0.04, 0.04);
  const RecentFrames::Summary s = frames.Summarise(t);
  EXPECT_EQ(s.frames, 51);
  EXPECT_DOUBLE_EQ(s.median, 0.01);
  EXPECT_DOUBLE_EQ(s.worst, 0.04);
  // An even count takes the middle two.
  RecentFrames two;
  two.Record(1, 0.01);
  two.Record(1.02, 0.02);
  EXPECT_DOUBLE_EQ(two.Summarise(1.02).median, 0.015);
}

TEST(RecentFrames, KeepsTheNewestWhenFull) {
  RecentFrames frames;
  for (size_t i = 0; i < RecentFrames::kCapacity + 10; ++i)
    frames.Record(static_cast<double>(i) * 1e-4, i < 10 ? 1.0 : 0.001);
  const RecentFrames::Summary s = frames.Summarise(static_cast<double>(RecentFrames::kCapacity));
  EXPECT_EQ(s.frames, 0);  // all older than a second
  const RecentFrames::Summary recent =
      frames.Summarise(static_cast<double>(RecentFrames::kCapacity + 9) * 1e-4);
  EXPECT_EQ(recent.frames, static_cast<int>(RecentFrames::kCapacity));
  EXPECT_DOUBLE_EQ(recent.worst, 0.001);  // the slow first ones were overwritten
}
