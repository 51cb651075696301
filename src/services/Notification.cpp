/*
 * Keeps one reminder pending while the game is paused. Each pause or resume first cancels what is
 * scheduled, and only a pause goes on to register the channel and send a new reminder. Without
 * platform::Services nothing happens.
 */
#include "services/Notification.h"

#include <string>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game {

void Notification::OnAppPause(bool pause) {
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) return;
  platform::LocalNotifications& notifications = services->notifications();
  // Nothing is pending while the game is in the foreground, and leaving it again replaces
  // the reminder instead of adding another.
  notifications.CancelAllNotifications();
  if (!pause) return;

  platform::NotificationChannel channel;
  channel.id = std::string(kChannelId);
  channel.name = std::string(kChannelName);
  channel.importance = platform::NotificationImportance::Default;
  channel.description = std::string(kChannelDescription);
  notifications.RegisterNotificationChannel(channel);

  platform::LocalNotification reminder;
  reminder.title = std::string(kTitle);
  reminder.text = std::string(kText);
  reminder.smallIcon = std::string(kSmallIcon);
  reminder.largeIcon = std::string(kLargeIcon);
  // The first reminder comes 24 hours after the pause and repeats every 24 hours: leaving on
  // Monday at 18:30 gives Tuesday 18:30, then Wednesday 18:30, until the next cancel.
  reminder.fireTime = Now() + kDay;
  reminder.repeatInterval = kDay;
  reminder.autoCancel = true;
  notifications.SendNotification(reminder, kChannelId);
}

std::chrono::system_clock::time_point Notification::Now() const {
  return std::chrono::system_clock::now();
}

}  // namespace game
