/*
 * Keeps scheduled notifications in a map keyed by id and mirrors the map and the permission to a
 * JSON file. SetDataFolder loads that file and the scripted opening; afterwards Send, the cancels
 * and the permission answer change memory first, then call Save, which rewrites the whole record.
 * No timer watches fireTime here: the received callback runs only through Receive.
 */
#include "sdk/local/local_notifications.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/platform/log.h"
#include "engine/storage/file_io.h"
#include "sdk/later.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk::local {

namespace {

constexpr std::string_view kService = "notifications";

// A name that matches no value gives NotRequested, and RequestPermission relies on that to spot an
// unusable answer.
NotificationPermission PermissionNamed(const std::string& name) {
  for (const auto& [value, text] : EnumNames<NotificationPermission>::List())
    if (text == name) return value;
  return NotificationPermission::NotRequested;
}

nlohmann::ordered_json ToJson(const DeviceNotification& n) {
  nlohmann::ordered_json json{{"title", n.title},           {"text", n.text},           {"fireTime", n.fireTime},
                              {"intentData", n.intentData}, {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}};
  // Written only when set, so a missing key reads back as no repeat rather than a repeat of 0.
  if (n.repeatInterval) json["repeatInterval"] = *n.repeatInterval;
  return json;
}

// Missing keys take defaults, but a value of the wrong type throws, which SetDataFolder catches.
DeviceNotification FromJson(const nlohmann::json& json) {
  DeviceNotification n;
  n.title = json.value("title", "");
  n.text = json.value("text", "");
  // The type of the default decides the type read, so a plain 0 would read the time as an int.
  n.fireTime = json.value("fireTime", std::int64_t{0});
  if (json.contains("repeatInterval")) n.repeatInterval = json["repeatInterval"].get<std::int64_t>();
  n.intentData = json.value("intentData", "");
  n.smallIcon = json.value("smallIcon", "");
  n.largeIcon = json.value("largeIcon", "");
  return n;
}

}  // namespace

LocalNotifications& LocalNotifications::Instance() {
  // Never destroyed: the game's notification platform is a static of its own, made before this one and so destroyed
  // after it at exit, and it lets go of the service from its destructor.
  static LocalNotifications* const service = new LocalNotifications();  // NOLINT(cppcoreguidelines-owning-memory)
  return *service;
}

void LocalNotifications::SetDataFolder(const std::filesystem::path& folder) {
  scheduled_.clear();
  file_ = folder.empty() ? std::filesystem::path() : folder / "notifications.json";
  if (!file_.empty() && std::filesystem::exists(file_)) {
    try {
      const auto json = nlohmann::json::parse(std::ifstream(file_));
      permission_ = PermissionNamed(json.value("permission", "NotRequested"));
      // Kept in a named variable because items() only refers to the object it walks.
      const nlohmann::json kept = json.value("scheduled", nlohmann::json::object());
      // JSON keys are text, so "3" becomes id 3. A key that is no number throws and ends the
      // loading, with the entries read before it kept.
      for (const auto& [id, entry] : kept.items()) scheduled_[std::stoi(id)] = FromJson(entry);
    } catch (const std::exception& error) {
      // A damaged record only loses what the desk would have shown; the game's own schedule is kept elsewhere.
      Log(LogSeverity::Warning, std::string("The kept notifications could not be read: ") + error.what());
    }
  }
  // Read whether or not there is a folder, so a run kept in memory can also start from a
  // notification.
  if (const auto opened = Settings::Answer(kService, "openedFrom")) {
    try {
      const auto json = nlohmann::json::parse(*opened);
      openedFrom_ = std::pair{json.value("id", 0), json.value("data", std::string())};
    } catch (const std::exception& error) {
      Log(LogSeverity::Warning, std::string("notifications.openedFrom is not a map: ") + error.what());
    }
  }
}

// Returns at once; the caller watches the status of the returned request, which the later answer
// fills in. The callback shares ownership, so the request lives until then even if the caller
// drops it.
std::shared_ptr<const PermissionRequest> LocalNotifications::RequestPermission() {
  Record(kService, "RequestPermission");
  auto request = std::make_shared<PermissionRequest>();
  permission_ = NotificationPermission::RequestPending;
  AnswerLater(kService, "RequestPermission", [this, request](const Failure& failure) {
    const auto answer = Settings::Answer(kService, "permission");
    permission_ = failure ? NotificationPermission::Denied : PermissionNamed(answer.value_or("Allowed"));
    // Once asked, the permission must not read as never asked. A scripted "Maybe" matches no name,
    // becomes NotRequested above and ends as Allowed.
    if (permission_ == NotificationPermission::NotRequested) permission_ = NotificationPermission::Allowed;
    request->status = permission_;
    Save();
  });
  return request;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  Record(kService, "RegisterChannel", {{"id", channel.id}, {"name", channel.name}});
}

void LocalNotifications::Initialize() { Record(kService, "Initialize"); }

void LocalNotifications::SetReceivedCallback(std::function<void(int, const std::string&)> callback) {
  received_ = std::move(callback);
}

void LocalNotifications::Send(const DeviceNotification& notification, int id, const std::string& channelId) {
  Record(kService, "Send", {{"id", id}, {"channel", channelId}, {"title", notification.title}});
  // An id already scheduled is replaced, not added twice.
  scheduled_[id] = notification;
  Save();
}

void LocalNotifications::CancelScheduled(int id) {
  Record(kService, "CancelScheduled", {{"id", id}});
  // An unknown id removes nothing, so the file is not rewritten.
  if (scheduled_.erase(id) > 0) Save();
}

void LocalNotifications::CancelAllScheduled() {
  Record(kService, "CancelAllScheduled");
  scheduled_.clear();
  Save();
}

// A notification whose time has passed still counts as Scheduled until it is cancelled.
NotificationStatus LocalNotifications::Status(int id) {
  return scheduled_.contains(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

std::optional<std::pair<int, std::string>> LocalNotifications::LastNotificationIntent() {
  // Hands the opening notification over once; later calls get nothing.
  return std::exchange(openedFrom_, std::nullopt);
}

// Does nothing without a callback or for an unscheduled id. Delivery does not remove the entry.
void LocalNotifications::Receive(int id) {
  const auto found = scheduled_.find(id);
  if (received_ && found != scheduled_.end()) received_(id, found->second.intentData);
}

void LocalNotifications::Save() const {
  if (file_.empty()) return;
  nlohmann::ordered_json scheduled = nlohmann::ordered_json::object();
  // The map runs in number order and ordered_json keeps insertion order, so id 2 is written before
  // 10; sorting the keys as text would put "10" first.
  for (const auto& [id, notification] : scheduled_) scheduled[std::to_string(id)] = ToJson(notification);
  const nlohmann::ordered_json json{{"permission", EnumName(permission_)}, {"scheduled", std::move(scheduled)}};
  std::string error;
  if (!WriteFileAtomically(file_, json.dump(2), &error)) Log(LogSeverity::Warning, error);
}

}  // namespace tessarel::sdk::local

namespace tessarel::sdk {

namespace {
NotificationService* installed = nullptr;
}

NotificationService& Notifications() { return installed ? *installed : local::LocalNotifications::Instance(); }
void SetNotifications(NotificationService* service) { installed = service; }

}  // namespace tessarel::sdk
