// The daily reminder while the player is away.
#include <gtest/gtest.h>

#include <chrono>

#include "services/Notification.h"
#include "support/ServicesFixture.h"

namespace game::testing {
namespace {

using Clock = std::chrono::system_clock;

// The phone's clock at a moment the test chooses.
class ClockedNotification : public platform::ComponentOf<ClockedNotification, Notification> {
 public:
  Clock::time_point now{};

 protected:
  Clock::time_point Now() const override { return now; }
};

struct Reminder : ServicesFixture {
  ClockedNotification* notification = nullptr;
  Clock::time_point leftAt = Clock::time_point{} + std::chrono::hours(24 * 20000);

  void SetUp() override {
    Start();
    notification = &Object("Notification").AddComponent<ClockedNotification>();
    notification->now = leftAt;
    rt.RunFrame(0.02f);
  }
  const std::vector<platform::PendingNotification>& pending() {
    return services->notifications().pending();
  }
};

TEST_F(Reminder, LeavingSchedulesOneDailyReminderWithTheTableValues) {
  rt.SendAppPause(true);
  ASSERT_EQ(pending().size(), 1u);
  const platform::PendingNotification& p = pending()[0];
  EXPECT_EQ(p.channelId, "channel_id");
  EXPECT_EQ(p.notification.title, "Vellicor");
  EXPECT_EQ(p.notification.text, "Choose to be fast or last!");
  EXPECT_EQ(p.notification.smallIcon, "icon_2");
  EXPECT_EQ(p.notification.largeIcon, "icon_1");
  EXPECT_EQ(p.notification.fireTime, leftAt + std::chrono::hours(24));
  EXPECT_EQ(p.notification.repeatInterval, std::chrono::hours(24));
  EXPECT_TRUE(p.notification.autoCancel);

  ASSERT_EQ(services->notifications().channels().size(), 1u);
  const platform::NotificationChannel& ch = services->notifications().channels()[0];
  EXPECT_EQ(ch.id, "channel_id");
  EXPECT_EQ(ch.name, "Tovanek");
  EXPECT_EQ(ch.importance, platform::NotificationImportance::Default);
  EXPECT_EQ(ch.description, "Generic notifications");
}

TEST_F(Reminder, ComingBackRemovesItAndLeavingAgainReplacesIt) {
  rt.SendAppPause(true);
  rt.SendAppPause(false);  // back within the day
  EXPECT_TRUE(pending().empty());

  // Away again, then twice in a row (a pause without a resume in between): one reminder.
  notification->now = leftAt + std::chrono::hours(30);
  rt.SendAppPause(true);
  rt.SendAppPause(true);
  ASSERT_EQ(pending().size(), 1u);
  EXPECT_EQ(pending()[0].notification.fireTime, leftAt + std::chrono::hours(54));
  // Back after three days: the repeating reminder is gone too.
  rt.SendAppPause(false);
  EXPECT_TRUE(pending().empty());
}

}  // namespace
}  // namespace game::testing
