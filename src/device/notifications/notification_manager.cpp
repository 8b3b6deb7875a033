/*
 * Keeps a numbered set of reminders in step with the app's focus. Losing focus turns the remote
 * list into notifications with the ids 1 to n and hands them to Tavik; gaining focus cancels the
 * ids 1 to the stored count. That count sits in the preferences, so it outlasts the run and tells
 * a later cancel how far to go. The test mode takes the same path with other delays and shuts out
 * the focus handler.
 */
#include "device/notifications/notification_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "commerce/iap_manager.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "device/notifications/tavik.h"
#include "engine/storage/preferences.h"

namespace tessarel {

TESSAREL_REGISTER(NotificationManager);

namespace {

Logger& Log() { return Logging::GetLogger("NotificationManager"); }

// A missing key takes its default, but a key of the wrong type throws, which Parse turns into a
// rejected list.
CustomLocalNotifications::Item ReadItem(const nlohmann::json& json) {
  CustomLocalNotifications::Item item;
  item.Message = json.value("Message", std::string{});
  item.Time = json.value("Time", 0);
  item.Repeat = json.value("Repeat", false);
  item.Token = json.value("Token", std::string{});
  return item;
}

}  // namespace

std::optional<CustomLocalNotifications> CustomLocalNotifications::Parse(std::string_view json) {
  try {
    const auto parsed = nlohmann::json::parse(json);
    if (!parsed.is_object()) return std::nullopt;
    const auto list = parsed.find("LocalNotifications");
    if (list == parsed.end() || list->is_null()) return std::nullopt;
    if (!list->is_array()) return std::nullopt;
    // All or nothing from here: one bad entry rejects the whole list. An empty array is a valid
    // list without reminders, which is not the same as nothing.
    CustomLocalNotifications result;
    for (const auto& entry : *list) {
      if (!entry.is_object()) return std::nullopt;
      result.LocalNotifications.push_back(ReadItem(entry));
    }
    return result;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<CustomLocalNotifications> NotificationManager::RemoteList() {
  // The remote value arrives as text; one that cannot be read keeps the last list that could.
  struct Last {
    std::string text;
    bool present = false;
    CustomLocalNotifications list;
  };
  static Last last;
  const std::string& text = RemoteConfigManager::FirebaseConfig().CustomLocalNotifications;
  // Parsing runs only while the text differs from the last one accepted. An empty text drops the
  // list; a text that fails is not remembered, so the next call tries and logs it again.
  if (text != last.text) {
    if (text.empty()) {
      last = Last{};
    } else if (auto parsed = CustomLocalNotifications::Parse(text)) {
      last = Last{text, true, std::move(*parsed)};
    } else {
      Log().Error("Custom_Local_Notifications cannot be read as a reminder list; the last list stays.");
    }
  }
  if (!last.present) return std::nullopt;
  return last.list;
}

void NotificationManager::OnCreate() {
  if (GameRuntime::IsAttached()) GameRuntime::lifecycle().OnFocus().Add(this, &NotificationManager::OnApplicationFocus);
  // The run's first focus gain comes before the module is ready, so the last run's reminders are cancelled then.
  Tavik::Instance().WhenReady([self = Ref<NotificationManager>(this)](InitializationResult result) {
    if (result == InitializationResult::Initialized && self && !self->isTestingLocalNotifications)
      self->CancelNotificiations();
  });
}

void NotificationManager::Initialize(IBaseManagerService*) {}

void NotificationManager::WhenReady(std::function<void(InitializationResult)> callback) {
  Tavik::Instance().WhenReady(std::move(callback));
}

void NotificationManager::OnApplicationFocus(bool hasFocus) {
  if (isTestingLocalNotifications) return;
  if (hasFocus)
    CancelNotificiations();
  else
    CreateNotifications(false);
}

int NotificationManager::StoredCount() {
  if (!AppStorage::IsAttached()) return 0;
  return static_cast<int>(AppStorage::preferences().GetInt(PlayerPrefsNotificationCount).value_or(0));
}

void NotificationManager::StoreCount(int count) {
  if (!AppStorage::IsAttached()) return;
  AppStorage::preferences().SetInt(PlayerPrefsNotificationCount, count);
}

void NotificationManager::CancelNotificiations() {
  // The count itself stays, so cancelling twice goes over the same ids again.
  const int count = StoredCount();
  for (int id = 1; id <= count; ++id) Tavik::CancelNotification(id);
}

Notification NotificationManager::Build(const CustomLocalNotifications::Item& item, std::int32_t id,
                                        bool isForTesting) {
  Notification notification;
  notification.Id = id;
  notification.Title = isForTesting ? fmt::format("{}_{}_sec", Title, item.Time) : std::string(Title);
  notification.Body = item.Message;
  // In a test the entry with id 3 is due after 180 seconds whatever its Time is, while a Time of
  // 3600 still shows in the title as "Tessarel_3600_sec".
  const std::int64_t seconds = isForTesting ? 60LL * id : item.Time;
  notification.DeliveryInterval = TimeSpan{seconds * DateTime::kTicksPerSecond};
  notification.SmallIcon = SmallIcon;
  notification.LargeIcon = LargeIcon;
  return notification;
}

void NotificationManager::CreateNotifications(bool isForTesting) {
  // Leaves before the count is touched, so reminders scheduled before the purchase can still be
  // cancelled.
  if (IapManager::IsSubscriptionEverBought()) return;
  const auto list = RemoteList();
  if (!list) {
    StoreCount(0);
    return;
  }
  // Counts the entries, including those Tavik may turn down, so the range covers every id handed
  // out below.
  StoreCount(static_cast<int>(list->LocalNotifications.size()));
  std::int32_t id = 1;
  for (const auto& item : list->LocalNotifications) Tavik::ScheduleNotification(Build(item, id++, isForTesting), true);
}

void NotificationManager::TestLocalNotifications() {
  isTestingLocalNotifications = true;
  // Cancelling has to come first, because creating replaces the count that cancelling reads.
  CancelNotificiations();
  CreateNotifications(true);
}

}  // namespace tessarel
