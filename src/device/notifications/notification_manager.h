// The game's reminders: none is pending while the app has focus; when it loses focus the reminders of the remote list
// are scheduled, each after its own delay, unless the player has ever bought the membership.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/singleton_wrapper.h"

namespace tessarel {

struct Notification;

/// The remote reminder list (remote key "Custom_Local_Notifications", JSON).
struct CustomLocalNotifications {
  /// One reminder entry (not the inventory's item).
  struct Item {
    std::string Message;
    /// Seconds from the moment the app loses focus.
    std::int32_t Time = 0;
    /// Carried in the remote value; scheduling does not use it.
    bool Repeat = false;
    /// Carried in the remote value; scheduling does not use it.
    std::string Token;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> LocalNotifications;

  /// The list in `json`; nothing when the text is not such a list.
  static std::optional<CustomLocalNotifications> Parse(std::string_view json);
};

/// Main thread only. The reminders carry the ids 1 to the count stored under "PlayerPrefsNotificationCount", so a new
/// run cancels what the last one scheduled once the notification module is ready.
class NotificationManager final : public SingletonWrapper<NotificationManager> {
 public:
  static void Describe(Type<NotificationManager>&) {}

  static constexpr std::string_view PlayerPrefsNotificationCount = "PlayerPrefsNotificationCount";
  static constexpr std::string_view Title = "Tessarel";
  static constexpr std::string_view SmallIcon = "icon_0";
  static constexpr std::string_view LargeIcon = "icon_1";

  void Initialize(IBaseManagerService* managerService) override;
  /// The notification module's own start-up result.
  void WhenReady(std::function<void(InitializationResult)> callback) override;

  /// Cancels the ids 1 to the stored count.
  void CancelNotificiations();
  /// Schedules one reminder per entry of the remote list and stores their count.
  void CreateNotifications(bool isForTesting);
  /// From the debug options: the same list at one-minute steps; focus changes are ignored for the rest of the run.
  void TestLocalNotifications();
  bool IsTestingLocalNotifications() const { return isTestingLocalNotifications; }

  /// The reminder built for entry `id` (from 1).
  static Notification Build(const CustomLocalNotifications::Item& item, std::int32_t id, bool isForTesting);
  /// The remote list as it stands; a value that cannot be read leaves the last readable one.
  static std::optional<CustomLocalNotifications> RemoteList();

 protected:
  void OnCreate() override;

 private:
  void OnApplicationFocus(bool hasFocus);
  static int StoredCount();
  static void StoreCount(int count);

  bool isTestingLocalNotifications = false;
};

}  // namespace tessarel
