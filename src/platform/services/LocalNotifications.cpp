#include "platform/services/LocalNotifications.h"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace platform {

namespace {

using Clock = LocalNotification::Clock;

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
  if (end == nullptr || *end != '\0') return std::nullopt;
  return Clock::from_time_t(::timegm(&utc));
}

Clock::time_point ToSecond(Clock::time_point t) {
  return std::chrono::time_point_cast<std::chrono::seconds>(t);
}

bool IsImportance(int64_t v) { return v == 0 || v == 2 || v == 3 || v == 4; }

// Member of the right kind, or a fault naming it.
const nlohmann::json* Member(const nlohmann::json& o, const char* name,
                             nlohmann::json::value_t type, const std::string& path,
                             std::string& error) {
  if (!o.contains(name) ||
      (o[name].type() != type &&
       !(type == nlohmann::json::value_t::number_integer && o[name].is_number_integer()))) {
    if (error.empty()) error = path + "." + name + " is missing or of the wrong type";
    return nullptr;
  }
  return &o[name];
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  Load();
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  for (auto& c : channels_) {
    if (c.id == channel.id) {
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
    return -1;
  }
  PendingNotification p{nextId_, std::string(channelId), notification};
  p.notification.fireTime = ToSecond(p.notification.fireTime);
  nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
  pending_.push_back(std::move(p));
  Save();
  return pending_.back().id;
}

void LocalNotifications::CancelAllNotifications() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

std::string LocalNotifications::ToText(const std::vector<NotificationChannel>& channels,
                                       const std::vector<PendingNotification>& pending,
                                       int32_t nextId) {
  nlohmann::ordered_json json;
  json["channels"] = nlohmann::ordered_json::array();
  for (const auto& c : channels) {
    json["channels"].push_back({{"id", c.id},
                                {"name", c.name},
                                {"importance", static_cast<int32_t>(c.importance)},
                                {"description", c.description}});
  }
  json["pending"] = nlohmann::ordered_json::array();
  for (const auto& p : pending) {
    const auto& n = p.notification;
    json["pending"].push_back({{"id", p.id},
                               {"channel", p.channelId},
                               {"title", n.title},
                               {"text", n.text},
                               {"smallIcon", n.smallIcon},
                               {"largeIcon", n.largeIcon},
                               {"fireTime", IsoTime(n.fireTime)},
                               {"repeatIntervalSeconds", n.repeatInterval.count()},
                               {"autoCancel", n.autoCancel}});
  }
  json["nextId"] = nextId;
  return json.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool LocalNotifications::FromText(std::string_view text, std::vector<NotificationChannel>& channels,
                                  std::vector<PendingNotification>& pending, int32_t& nextId,
                                  std::string& error) {
  using T = nlohmann::json::value_t;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "not a JSON object";
    return false;
  }
  std::vector<NotificationChannel> readChannels;
  std::vector<PendingNotification> readPending;
  const auto* list = Member(json, "channels", T::array, "", error);
  for (size_t i = 0; list != nullptr && i < list->size() && error.empty(); ++i) {
    const auto& c = (*list)[i];
    const std::string path = "channels[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      error = path + " is not an object";
      break;
    }
    const auto* id = Member(c, "id", T::string, path, error);
    const auto* name = Member(c, "name", T::string, path, error);
    const auto* importance = Member(c, "importance", T::number_integer, path, error);
    const auto* description = Member(c, "description", T::string, path, error);
    if (!error.empty()) break;
    if (!IsImportance(importance->get<int64_t>())) {
      error = path + ".importance is not a known level";
      break;
    }
    readChannels.push_back({id->get<std::string>(), name->get<std::string>(),
                            static_cast<NotificationImportance>(importance->get<int32_t>()),
                            description->get<std::string>()});
  }
  list = error.empty() ? Member(json, "pending", T::array, "", error) : nullptr;
  for (size_t i = 0; list != nullptr && i < list->size() && error.empty(); ++i) {
    const auto& p = (*list)[i];
    const std::string path = "pending[" + std::to_string(i) + "]";
    if (!p.is_object()) {
      error = path + " is not an object";
      break;
    }
    const auto* id = Member(p, "id", T::number_integer, path, error);
    const auto* channel = Member(p, "channel", T::string, path, error);
    const auto* title = Member(p, "title", T::string, path, error);
    const auto* body = Member(p, "text", T::string, path, error);
    const auto* smallIcon = Member(p, "smallIcon", T::string, path, error);
    const auto* largeIcon = Member(p, "largeIcon", T::string, path, error);
    const auto* fireTime = Member(p, "fireTime", T::string, path, error);
    const auto* repeat = Member(p, "repeatIntervalSeconds", T::number_integer, path, error);
    const auto* autoCancel = Member(p, "autoCancel", T::boolean, path, error);
    if (!error.empty()) break;
    const auto fire = ParseIsoTime(fireTime->get<std::string>());
    if (!fire || repeat->get<int64_t>() < 0) {
      error = path + " has a malformed fire time or repeat interval";
      break;
    }
    PendingNotification entry;
    entry.id = id->get<int32_t>();
    entry.channelId = channel->get<std::string>();
    entry.notification = {title->get<std::string>(),
                          body->get<std::string>(),
                          smallIcon->get<std::string>(),
                          largeIcon->get<std::string>(),
                          *fire,
                          std::chrono::seconds(repeat->get<int64_t>()),
                          autoCancel->get<bool>()};
    readPending.push_back(std::move(entry));
  }
  const auto* next = error.empty() ? Member(json, "nextId", T::number_integer, "", error) : nullptr;
  if (!error.empty()) return false;
  channels = std::move(readChannels);
  pending = std::move(readPending);
  nextId = next->get<int32_t>() > 0 ? next->get<int32_t>() : 1;
  return true;
}

void LocalNotifications::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  const auto text = AtomicFile::Read(file_, &error);
  if (text && FromText(*text, channels_, pending_, nextId_, error)) return;
  std::string asideError;
  const auto aside = AtomicFile::KeepAside(file_, &asideError);
  if (aside) {
    log_.Warning("The notification schedule in " + file_.string() + " cannot be read (" + error +
                 "); it is kept as " + aside->filename().string() + " and starts empty.");
  } else {
    log_.Error("The notification schedule in " + file_.string() + " cannot be read (" + error +
               ") and could not be kept aside (" + asideError + ").");
  }
}

void LocalNotifications::Save() {
  std::string error;
  if (!AtomicFile::Write(file_, ToText(channels_, pending_, nextId_), &error)) {
    log_.Error("The notification schedule could not be saved (" + error + ").");
  }
}

}  // namespace platform
