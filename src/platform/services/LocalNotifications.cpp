/*
 * Keeps the notification channels and the pending schedule in memory and mirrors them to a JSON
 * file. The constructor loads the file through DataFile::Read and FromDocument; later changes
 * update the lists and then call Save, which rewrites the whole file from ToText. The entry
 * structs describe the file's shape with plain numbers and strings, and FromDocument checks those
 * before turning them into the public types. Nothing here delivers a notification: the schedule is
 * only recorded.
 */
#include "platform/services/LocalNotifications.h"

#include <ctime>
#include <limits>

#include "platform/core/Log.h"
#include "platform/json/JsonBuilder.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFile.h"

namespace platform {

namespace {

using Clock = LocalNotification::Clock;

// Formats in UTC, so the text does not depend on the machine's time zone. Fractions of a second
// are not written.
std::string IsoTime(Clock::time_point t) {
  const std::time_t seconds = Clock::to_time_t(t);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::optional<Clock::time_point> ParseIsoTime(const std::string& text) {
  std::tm utc{};
  const char* end = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  // The whole text has to match: strptime returns null on a mismatch, and anything left after the
  // "Z" is refused too.
  if (end == nullptr || *end != '\0') return std::nullopt;
  // timegm reads the fields as UTC, the counterpart of gmtime_r in IsoTime; mktime would shift the
  // time by the local zone.
  return Clock::from_time_t(::timegm(&utc));
}

// Drops the fraction, so 12:00:05.9 becomes 12:00:05. The time held in memory then equals the one
// read back from the file.
Clock::time_point ToSecond(Clock::time_point t) {
  return std::chrono::time_point_cast<std::chrono::seconds>(t);
}

// The values of NotificationImportance, which has a gap at 1. A new level must be added here too,
// or channels using it are left out on loading.
bool IsImportance(int32_t v) { return v == 0 || v == 2 || v == 3 || v == 4; }

// The schedule file as the game writes it:
// {"channels": [{"id", "name", "importance", "description"}],
//  "pending": [{"id", "channel", "title", "text", "smallIcon", "largeIcon", "fireTime",
//               "repeatIntervalSeconds", "autoCancel"}], "nextId": 3}
struct ChannelEntry {
  std::string id;
  std::string name;
  // Held as a plain number so that an unknown level can be reported by FromDocument before the
  // cast to the enum.
  int32_t importance = static_cast<int32_t>(NotificationImportance::Default);
  std::string description;
  void Describe(Fields f) {
    // These keys have to match the ones ToText writes, as do those of the two records below.
    f("id", id)("name", name)("importance", importance)("description", description);
  }
};

struct PendingEntry {
  int32_t id = 0;
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string fireTime;
  int32_t repeatIntervalSeconds = 0;
  bool autoCancel = false;
  void Describe(Fields f) {
    f("id", id)("channel", channel)("title", title)("text", text)("smallIcon", smallIcon)(
        "largeIcon", largeIcon)("fireTime", fireTime)(
        "repeatIntervalSeconds", repeatIntervalSeconds)("autoCancel", autoCancel);
  }
};

struct ScheduleFile {
  std::vector<ChannelEntry> channels;
  std::vector<PendingEntry> pending;
  int32_t nextId = 1;
  void Describe(Fields f) { f("channels", channels)("pending", pending)("nextId", nextId); }
};

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  Load();
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  for (auto& c : channels_) {
    if (c.id == channel.id) {
      // Registering an identical channel again, as a game may do at each start, does not rewrite
      // the file.
      if (c == channel) return;
      c = channel;
      Save();
      return;
    }
  }
  channels_.push_back(channel);
  Save();
}

int32_t LocalNotifications::SendNotification(const LocalNotification& notification,
                                             std::string_view channelId) {
  bool known = false;
  for (const auto& c : channels_) known = known || c.id == channelId;
  if (!known) {
    log_.Warning("Notification \"" + notification.title + "\" sent on the unregistered channel \"" +
                 std::string(channelId) + "\"; not scheduled.");
    // Ids handed out are positive, so -1 cannot be mistaken for one.
    return -1;
  }
  PendingNotification p{nextId_, std::string(channelId), notification};
  p.notification.fireTime = ToSecond(p.notification.fireTime);
  // The counter restarts at 1 after the largest int32_t, which avoids signed overflow and keeps
  // ids positive. It is saved with the schedule, so numbering continues in the next run.
  nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
  pending_.push_back(std::move(p));
  Save();
  return pending_.back().id;
}

void LocalNotifications::CancelAllNotifications() {
  // An empty schedule needs no write. Otherwise channels and nextId_ are kept, so cancelling does
  // not restart the numbering.
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

std::string LocalNotifications::ToText(const std::vector<NotificationChannel>& channels,
                                       const std::vector<PendingNotification>& pending,
                                       int32_t nextId) {
  JsonBuilder json;
  json.BeginList("channels");
  for (const auto& c : channels) {
    json.BeginObject({});
    json.Text("id", c.id);
    json.Text("name", c.name);
    json.Int("importance", static_cast<int32_t>(c.importance));
    json.Text("description", c.description);
    json.End();
  }
  json.End();
  json.BeginList("pending");
  for (const auto& p : pending) {
    const auto& n = p.notification;
    json.BeginObject({});
    json.Int("id", p.id);
    json.Text("channel", p.channelId);
    json.Text("title", n.title);
    json.Text("text", n.text);
    json.Text("smallIcon", n.smallIcon);
    json.Text("largeIcon", n.largeIcon);
    // The remaining members are written as they are; the time goes through IsoTime, whose format
    // ParseIsoTime expects on loading.
    json.Text("fireTime", IsoTime(n.fireTime));
    json.Int("repeatIntervalSeconds", n.repeatInterval.count());
    json.Bool("autoCancel", n.autoCancel);
    json.End();
  }
  json.End();
  json.Int("nextId", nextId);
  return json.Finish(JsonStyle::Indented);
}

void LocalNotifications::FromDocument(const JsonDocument& doc,
                                      std::vector<NotificationChannel>& channels,
                                      std::vector<PendingNotification>& pending, int32_t& nextId,
                                      std::vector<std::string>& problems) {
  ScheduleFile file;
  // Members that cannot be read are added to problems. The results are collected in local lists,
  // so an exception here leaves the caller's lists untouched, as DataFile::Read requires.
  ReadDataRecord(doc.root(), doc.file(), file, problems);
  std::vector<NotificationChannel> readChannels;
  for (size_t i = 0; i < file.channels.size(); ++i) {
    const ChannelEntry& c = file.channels[i];
    if (!IsImportance(c.importance)) {
      problems.push_back(doc.file() + ": channels[" + std::to_string(i) +
                         "].importance: not a known level; the channel is left out");
      continue;
    }
    readChannels.push_back(
        {c.id, c.name, static_cast<NotificationImportance>(c.importance), c.description});
  }
  std::vector<PendingNotification> readPending;
  for (size_t i = 0; i < file.pending.size(); ++i) {
    const PendingEntry& p = file.pending[i];
    const auto fire = ParseIsoTime(p.fireTime);
    // A zero interval is valid and means the notification fires once; a negative one is refused. A
    // missing fireTime stays empty, does not parse, and so drops the entry as well.
    if (!fire || p.repeatIntervalSeconds < 0) {
      problems.push_back(doc.file() + ": pending[" + std::to_string(i) +
                         "]: a malformed fire time or repeat interval; the notification is left "
                         "out");
      continue;
    }
    readPending.push_back(
        {p.id, p.channel,
         LocalNotification{p.title, p.text, p.smallIcon, p.largeIcon, *fire,
                           std::chrono::seconds(p.repeatIntervalSeconds), p.autoCancel}});
  }
  // Nothing from here on reports a problem or rejects an entry, so the caller's lists are replaced
  // together.
  channels = std::move(readChannels);
  pending = std::move(readPending);
  // Zero or a negative number would break the rule that ids are positive, so numbering starts
  // again at 1.
  nextId = file.nextId > 0 ? file.nextId : 1;
}

void LocalNotifications::Load() {
  // The result is not needed: with no file or an unreadable one the reader leaves the members
  // alone, so the lists stay empty and nextId_ stays 1.
  DataFile::Read(file_, "The notification schedule", &log_,
                 [this](const JsonDocument& doc, std::vector<std::string>& problems) {
                   FromDocument(doc, channels_, pending_, nextId_, problems);
                 });
}

void LocalNotifications::Save() {
  std::string error;
  // A failed write is logged and the change stays in memory. As the text holds the whole schedule,
  // the next successful save includes it.
  if (!AtomicFile::Write(file_, ToText(channels_, pending_, nextId_), &error)) {
    log_.Error("The notification schedule could not be saved (" + error + ").");
  }
}

}  // namespace platform
