// The device's local-notification service: a channel, a permission, notifications scheduled by id, and the
// notification that opened the app.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessarel::sdk {

enum class NotificationPermission { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending };
enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

/// One app's notification channel.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  int lockScreenVisibility = 0;
};

/// A notification as the device takes it. Times are local, in 100-nanosecond ticks since 0001-01-01.
struct DeviceNotification {
  std::string title;
  std::string text;
  std::int64_t fireTime = 0;
  std::optional<std::int64_t> repeatInterval;
  std::string intentData;
  std::string smallIcon;
  std::string largeIcon;
};

/// The answer to a permission request, looked at once a frame until it is no longer pending.
struct PermissionRequest {
  NotificationPermission status = NotificationPermission::RequestPending;
};

/// Main thread only; the receipt callback arrives on the main thread.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual NotificationPermission Permission() = 0;
  virtual std::shared_ptr<const PermissionRequest> RequestPermission() = 0;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Initialize() = 0;
  /// Called with the id and intent data of a notification that arrives while the app is in front.
  virtual void SetReceivedCallback(std::function<void(int id, const std::string& data)> callback) = 0;

  virtual void Send(const DeviceNotification& notification, int id, const std::string& channelId) = 0;
  virtual void CancelScheduled(int id) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual NotificationStatus Status(int id) = 0;

  /// The notification that opened the app, once: its id and intent data.
  virtual std::optional<std::pair<int, std::string>> LastNotificationIntent() = 0;
};

/// The one in use: the local stand-in unless one was set.
NotificationService& Notifications();
void SetNotifications(NotificationService* service);

}  // namespace tessarel::sdk

#include "engine/scene/enum_names.h"

TESSAREL_ENUM_NAMES(tessarel::sdk::NotificationPermission,
                    {tessarel::sdk::NotificationPermission::NotRequested, "NotRequested"},
                    {tessarel::sdk::NotificationPermission::Allowed, "Allowed"},
                    {tessarel::sdk::NotificationPermission::Denied, "Denied"},
                    {tessarel::sdk::NotificationPermission::DeniedDontAskAgain, "DeniedDontAskAgain"},
                    {tessarel::sdk::NotificationPermission::RequestPending, "RequestPending"});
