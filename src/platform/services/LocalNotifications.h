#pragma once
// The local-notification service as this desktop build has it: channels, scheduled
// (repeating) notifications and cancel-all, with the pending schedule kept in a file of the
// data folder (replaced atomically on every change) so that tests and scripted runs can read
// what a phone would deliver.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonDocument;
class Log;

enum class NotificationImportance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  using Clock = std::chrono::system_clock;

  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  Clock::time_point fireTime;
  std::chrono::seconds repeatInterval{0};  // 0: once
  bool autoCancel = false;
  bool operator==(const LocalNotification&) const = default;
};

struct PendingNotification {
  int32_t id = 0;
  std::string channelId;
  LocalNotification notification;
  bool operator==(const PendingNotification&) const = default;
};

class LocalNotifications {
 public:
  static constexpr std::string_view kFileName = "notifications.json";

  // Loads the schedule file when it exists; an unreadable one is kept aside (warning) and the
  // schedule starts empty.
  LocalNotifications(std::filesystem::path file, Log& log);

  // Registers or replaces the channel with that id.
  void RegisterNotificationChannel(const NotificationChannel& channel);
  // Schedules the notification (fire time kept to the second) on a registered channel and
  // returns its id; -1 (logged) for an unknown channel.
  int32_t SendNotification(const LocalNotification& notification, std::string_view channelId);
  void CancelAllNotifications();

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<PendingNotification>& pending() const { return pending_; }
  const std::filesystem::path& file() const { return file_; }

  // The file's text for a schedule, in UTC ISO times.
  static std::string ToText(const std::vector<NotificationChannel>& channels,
                            const std::vector<PendingNotification>& pending, int32_t nextId);

 private:
  // The reverse of ToText; entries that cannot be read are left out and named in problems.
  static void FromDocument(const JsonDocument& doc, std::vector<NotificationChannel>& channels,
                           std::vector<PendingNotification>& pending, int32_t& nextId,
                           std::vector<std::string>& problems);
  void Load();
  void Save();

  std::filesystem::path file_;
  Log& log_;
  std::vector<NotificationChannel> channels_;
  std::vector<PendingNotification> pending_;
  int32_t nextId_ = 1;
};

}  // namespace platform
