// The local-notification module: schedules reminders on the device inside a daily window, keeps a record of them in
// its encrypted store, asks for the permission at start-up, and reports the event of a notification that opened the
// app.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "core/runtime/multicast.h"
#include "core/time/date_time.h"
#include "sdk/notifications.h"

namespace tessarel {

class Cofferly;

/// One local notification, and an entry of the kept schedule.
struct Notification {
  std::int32_t Id = 0;
  std::string Title;
  std::string Subtitle;
  std::string Body;
  std::string SmallIcon;
  std::string LargeIcon;
  bool ShowInForeground = false;
  /// Local; replaced at scheduling when DeliveryInterval is set.
  DateTime DeliveryDate{0, DateTimeKind::Local};
  std::optional<TimeSpan> RepeatInterval;
  /// Delay from the moment of scheduling; wins over DeliveryDate.
  std::optional<TimeSpan> DeliveryInterval;
  /// JSON of the event data: {"Name": "...", "Parameters": {...}}.
  std::string ExtraData;

  [[deprecated("Use DeliveryInterval instead")]] void SetDeliveryDelay(std::optional<TimeSpan> delay) {
    DeliveryInterval = delay;
  }
  [[deprecated("Use DeliveryDate instead")]] void SetDeliveryDate(DateTime date) { DeliveryDate = date; }
  [[deprecated("Use RepeatInterval instead")]] void SetRepeatInterval(std::optional<TimeSpan> interval) {
    RepeatInterval = interval;
  }

  /// Eleven lines for the debug log.
  std::string ToString() const;
  bool operator==(const Notification&) const = default;
};

/// Called with a notification's id and its extra data.
using NotificationDelegate = Callback<std::int32_t, std::string>;

/// "config/TavikConfig.yaml"; every field is a remote value too.
class TavikConfig final : public ModuleConfig {
 public:
  static void Describe(Type<TavikConfig>& type);

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return false; }

  bool enabled = true;
  tessarel::LogFlags logFlags = LogFlags::Error;
  /// The daily window, in hours of the local day.
  float timeRangeStart = 7;
  float timeRangeEnd = 22;
};

class Tavik;

/// The module's debug page: the standard rows, then the buttons "LogScheduledNotifications", "ValidateNotifications"
/// and "CancelAllScheduledNotifications".
class TavikDebugger final : public ModuleDebugger<TavikDebugger, Tavik, TavikConfig> {
 protected:
  void InitializeOptionalParameters() override;
};

/// The device side of the module.
class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  virtual void AddNotificationReceived(const NotificationDelegate& listener) = 0;
  virtual void RemoveNotificationReceived(const NotificationDelegate& listener) = 0;
  virtual void AddNotificationClicked(const NotificationDelegate& listener) = 0;
  virtual void RemoveNotificationClicked(const NotificationDelegate& listener) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void ScheduleNotification(Notification& notification) = 0;
  virtual void CancelNotification(std::int32_t id) = 0;
  virtual bool ValidateNotification(const Notification& notification) = 0;
};

/// The platform over the device's notification service (sdk::Notifications()), with the app's one channel.
class AndroidNotificationPlatform final : public INotificationPlatform {
 public:
  AndroidNotificationPlatform(NotificationDelegate onClicked, NotificationDelegate onReceived);
  ~AndroidNotificationPlatform() override;

  void AddNotificationReceived(const NotificationDelegate& listener) override { received_.Add(listener); }
  void RemoveNotificationReceived(const NotificationDelegate& listener) override { received_.Remove(listener); }
  void AddNotificationClicked(const NotificationDelegate& listener) override { clicked_.Add(listener); }
  void RemoveNotificationClicked(const NotificationDelegate& listener) override { clicked_.Remove(listener); }
  void CancelAllScheduledNotifications() override;
  void ScheduleNotification(Notification& notification) override;
  void CancelNotification(std::int32_t id) override;
  bool ValidateNotification(const Notification& notification) override;

  const sdk::NotificationChannel& Channel() const { return channel_; }

 private:
  void CheckLastNotification();

  Multicast<std::int32_t, std::string> received_, clicked_;
  sdk::NotificationChannel channel_;
  struct PauseWatch;
  std::unique_ptr<PauseWatch> pauseWatch_;
};

/// A platform that does nothing; listeners are kept.
class NullNotificationPlatform final : public INotificationPlatform {
 public:
  static NullNotificationPlatform& Instance();
  void AddNotificationReceived(const NotificationDelegate& listener) override { received_.Add(listener); }
  void RemoveNotificationReceived(const NotificationDelegate& listener) override { received_.Remove(listener); }
  void AddNotificationClicked(const NotificationDelegate& listener) override { clicked_.Add(listener); }
  void RemoveNotificationClicked(const NotificationDelegate& listener) override { clicked_.Remove(listener); }
  void CancelAllScheduledNotifications() override {}
  void ScheduleNotification(Notification&) override {}
  void CancelNotification(std::int32_t) override {}
  bool ValidateNotification(const Notification&) override { return false; }
  void Initialize() {}
  void CancelScheduledNotification(std::int32_t) {}
  void Dispose() {}

 private:
  Multicast<std::int32_t, std::string> received_, clicked_;
};

/// The module. Scheduling and cancelling do nothing until it has started with Initialized. Main thread only.
class Tavik final : public Module<Tavik, TavikConfig, TavikDebugger> {
 public:
  static constexpr std::string_view StoreId = "Tavik";
  static constexpr std::string_view ScheduledNotificationsKey = "ScheduledNotifications";

  static void ScheduleNotification(Notification notification, bool overrideIfAlreadyExists);
  static void CancelNotification(const Notification& notification) { CancelNotification(notification.Id); }
  static void CancelNotification(std::int32_t id);
  static void CancelAllScheduledNotifications();
  /// Outside the daily window: the hour plus minutes / 60 is before its start or after its end.
  static bool IsNotificationTimeInvalid(const DateTime& date);
  static bool ValidateNotification(const Notification& notification);

  /// The kept schedule, read from the store on first use.
  static std::vector<Notification>& ScheduledNotifications();
  static void SetScheduledNotifications(std::vector<Notification> notifications);
  static void SaveNotifications();

  static Multicast<std::int32_t, std::string>& NotificationClicked() { return clicked_; }
  static Multicast<std::int32_t, std::string>& NotificationReceived() { return received_; }
  static INotificationPlatform* Platform() { return platform_.get(); }
  /// The push token for uninstall tracking; nothing sets it here.
  static const std::string& DeviceToken() { return deviceToken_; }

  /// The debug page's buttons.
  static void LogScheduledNotifications();
  static void LogValidations();

 protected:
  friend class LazyInstance<Tavik>;
  Tavik() = default;
  void OnInitialize(SetResult setResult) override;

 private:
  void CheckPermission();
  Routine PermissionRoutine();
  Routine PendingPermissionRoutine();
  void StartPlatform();
  void OnNotificationClicked(std::int32_t id, std::string data);
  void OnNotificationReceived(std::int32_t id, std::string data);
  static Cofferly& Store();

  SetResult setResult_;
  static inline std::unique_ptr<INotificationPlatform> platform_;
  static inline Multicast<std::int32_t, std::string> clicked_, received_;
  static inline std::string deviceToken_;
};

}  // namespace tessarel
