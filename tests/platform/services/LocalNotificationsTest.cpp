/*
 * Tests a notification schedule kept in one JSON file, using a temporary folder and a log that can
 * be searched. Channels must be registered before notifications can be sent to them, and each new
 * service instance on the same path stands for a restart that reads the file back. Damaged files
 * are covered as well: whatever can be read is used and the original content is kept under another
 * name.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/LocalNotifications.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::LocalNotification;
using platform::LocalNotifications;
using platform::NotificationChannel;
using platform::NotificationImportance;
using services_test::EntriesStartingWith;
using services_test::TempFolder;
using services_test::WriteText;

struct NotificationFolder : ::testing::Test {
  TempFolder dir;
  platform::Log log;
  NotificationFolder() { log.SetEchoToStderr(false); }
  std::filesystem::path file() const { return dir / LocalNotifications::kFileName; }

  static NotificationChannel Channel() {
    return {"channel_id", "Tovanek", NotificationImportance::Default, "Generic notifications"};
  }
  static LocalNotification Daily() {
    LocalNotification n;
    n.title = "Vellicor";
    n.text = "Choose to be fast or last!";
    n.smallIcon = "icon_2";
    n.largeIcon = "icon_1";
    // The extra 250 ms are there to be lost: the schedule keeps whole seconds, so the time comes
    // back as exactly 24 hours after the base.
    n.fireTime = LocalNotification::Clock::from_time_t(1798070400) + 24h + 250ms;
    n.repeatInterval = 24h;
    n.autoCancel = true;
    return n;
  }
};

TEST_F(NotificationFolder, ScheduleSurvivesARestartAndCancelAllEmptiesIt) {
  {
    // The block ends this instance before the next one opens, so everything found later must have
    // come from the file.
    LocalNotifications service(file(), log);
    service.RegisterNotificationChannel(Channel());
    service.RegisterNotificationChannel(Channel());  // registered on every pause: kept once
    EXPECT_EQ(service.SendNotification(Daily(), "channel_id"), 1);
    ASSERT_EQ(service.pending().size(), 1u);
    // Kept to the second, as the file keeps it.
    EXPECT_EQ(service.pending()[0].notification.fireTime,
              LocalNotification::Clock::from_time_t(1798070400) + 24h);
  }
  LocalNotifications again(file(), log);
  EXPECT_EQ(again.channels(), std::vector<NotificationChannel>{Channel()});
  ASSERT_EQ(again.pending().size(), 1u);
  const auto& p = again.pending()[0];
  EXPECT_EQ(p.channelId, "channel_id");
  // Only the fire time is adjusted for the dropped milliseconds; the other fields must return
  // unchanged.
  LocalNotification expected = Daily();
  expected.fireTime = LocalNotification::Clock::from_time_t(1798070400) + 24h;
  EXPECT_EQ(p.notification, expected);
  // The file holds the time as UTC text, one day after the base of 24 December 2026.
  EXPECT_NE(services_test::ReadText(file()).find("\"fireTime\": \"2026-12-25T00:00:00Z\""),
            std::string::npos)
      << services_test::ReadText(file());

  // Numbering goes on after a reload, so the next id has to be stored along with the entries.
  EXPECT_EQ(again.SendNotification(Daily(), "channel_id"), 2);
  again.CancelAllNotifications();
  EXPECT_TRUE(again.pending().empty());
  LocalNotifications third(file(), log);
  EXPECT_TRUE(third.pending().empty());
  // Cancelling clears the pending notifications but leaves the channel registered, which is why
  // the next send works without registering again.
  EXPECT_EQ(third.channels().size(), 1u);
  EXPECT_EQ(third.SendNotification(Daily(), "channel_id"), 3) << "ids are not reused";
}

TEST_F(NotificationFolder, UnknownChannelIsRefused) {
  LocalNotifications service(file(), log);
  // A refused notification returns -1 and leaves nothing pending.
  EXPECT_EQ(service.SendNotification(Daily(), "channel_id"), -1);
  EXPECT_TRUE(service.pending().empty());
  EXPECT_TRUE(log.Contains("unregistered channel")) << log.Joined();
}

TEST_F(NotificationFolder, UnreadableScheduleIsKeptAside) {
  WriteText(file(), "nonsense");
  LocalNotifications service(file(), log);
  EXPECT_TRUE(service.pending().empty());
  EXPECT_TRUE(log.Contains("cannot be read")) << log.Joined();
  // The damaged file is found under a new name with this prefix, and there is exactly one.
  EXPECT_EQ(EntriesStartingWith(dir.path(), "notifications.json.unreadable-").size(), 1u);
}

TEST_F(NotificationFolder, EntriesThatCannotBeReadAreLeftOutAndTheOriginalKept) {
  // One entry of each list is bad: channel "c" has an importance that is not accepted, and the
  // first pending entry lacks a channel and a time. The second pending entry names "d", the
  // channel that survives.
  const char* content = R"({"channels": [{"id": "c", "name": "n", "importance": 1},
                                          {"id": "d", "name": "m", "importance": 3}],
                            "pending": [{"id": 1}, {"id": 2, "channel": "d",
                                        "fireTime": "2030-01-02T03:04:05Z"}], "nextId": 9})";
  WriteText(file(), content);
  LocalNotifications service(file(), log);
  ASSERT_EQ(service.channels().size(), 1u);
  EXPECT_EQ(service.channels()[0].id, "d");
  ASSERT_EQ(service.pending().size(), 1u);
  EXPECT_EQ(service.pending()[0].id, 2);
  EXPECT_TRUE(log.Contains("channels[0].importance")) << log.Joined();
  EXPECT_TRUE(log.Contains("pending[0]")) << log.Joined();
  // Two entries are dropped but only one copy is made, and it holds the original text unchanged.
  const auto copy = EntriesStartingWith(dir.path(), "notifications.json.repaired-");
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(services_test::ReadText(dir / copy[0]), content);
}

}  // namespace
