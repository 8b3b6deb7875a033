// The stand-in notification service: a desk shows no notifications, so it keeps what would be scheduled.
#pragma once

#include <filesystem>
#include <map>

#include "sdk/notifications.h"

namespace tessarel::sdk::local {

/// The permission and the scheduled notifications are kept in `DIR/notifications.json` of the data folder, as a phone
/// keeps them across runs. The permission is "NotRequested" until asked; a request answers on a later frame as the
/// settings say (`answers: notifications: {permission: Denied}`; Allowed by default). `openedFrom: {id: 3, data:
/// "..."}` makes the run one that a notification opened.
class LocalNotifications final : public NotificationService {
 public:
  static LocalNotifications& Instance();

  NotificationPermission Permission() override { return permission_; }
  std::shared_ptr<const PermissionRequest> RequestPermission() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void Initialize() override;
  void SetReceivedCallback(std::function<void(int, const std::string&)> callback) override;
  void Send(const DeviceNotification& notification, int id, const std::string& channelId) override;
  void CancelScheduled(int id) override;
  void CancelAllScheduled() override;
  NotificationStatus Status(int id) override;
  std::optional<std::pair<int, std::string>> LastNotificationIntent() override;

  /// Reads the kept notifications of `folder` (an empty one keeps them in memory only) and the scripted answers.
  void SetDataFolder(const std::filesystem::path& folder);
  /// As if a notification arrived while the app is in front (tests, the debug panel).
  void Receive(int id);

  const std::map<int, DeviceNotification>& scheduled() const { return scheduled_; }

 private:
  void Save() const;

  std::filesystem::path file_;
  std::map<int, DeviceNotification> scheduled_;
  NotificationPermission permission_ = NotificationPermission::NotRequested;
  std::function<void(int, const std::string&)> received_;
  std::optional<std::pair<int, std::string>> openedFrom_;
};

}  // namespace tessarel::sdk::local
