/*
 * Runs local notifications from start-up to the tap that opens the app. Start-up waits for
 * Sorvane, looks at the permission, then creates the platform and reports the result; the static
 * scheduling calls pass through to that platform once the module is ready. The platform sends to
 * the device and mirrors each change in one shared list, which is read from the store on first use
 * and written back whole after a change. Clicks and receipts travel the other way, from the device
 * service through the platform to the module's own events, and a click can also send an analytics
 * event.
 */
#include "device/notifications/tavik.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/startup/start_up_steps.h"
#include "core/config/remote_setting.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "core/services/pause_state_manager.h"
#include "core/store/cofferly.h"
#include "core/time/utc_clock.h"
#include "engine/platform/app_info.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "services/analytics/quillon.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

namespace {

// Without a loaded config the defaults of TavikConfig apply, so the daily window is then 7 to 22.
const TavikConfig& Settings() {
  static const TavikConfig fallback;
  const TavikConfig* config = Tavik::Config();
  return config ? *config : fallback;
}

/// The invariant general date form, "MM/dd/yyyy HH:mm:ss".
std::string GeneralDate(const DateTime& date) {
  const CivilTime c = date.Civil();
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

/// The invariant general span form, "[-][d.]hh:mm:ss[.fffffff]"; nothing when absent.
std::string GeneralSpan(const std::optional<TimeSpan>& span) {
  if (!span) return {};
  std::int64_t ticks = span->ticks;
  std::string text = ticks < 0 ? "-" : "";
  // The sign is written first and then removed, so that the divisions and remainders below work on
  // a positive number. Minus 36 hours becomes "-1.12:00:00": one whole day, then 36 % 24 = 12
  // hours.
  if (ticks < 0) ticks = -ticks;
  const std::int64_t days = ticks / DateTime::kTicksPerDay;
  if (days > 0) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", ticks / DateTime::kTicksPerHour % 24, ticks / DateTime::kTicksPerMinute % 60,
                      ticks / DateTime::kTicksPerSecond % 60);
  // The fraction appears only when it is not zero, padded to seven digits: 5 ticks left over give
  // ".0000005".
  if (const std::int64_t fraction = ticks % DateTime::kTicksPerSecond) text += fmt::format(".{:07}", fraction);
  return text;
}

// Dates and spans are stored as plain tick counts, and an absent span as null. FromJson reads the
// same keys, so a key renamed here must be renamed there too or the field falls back to its
// default.
nlohmann::ordered_json ToJson(const Notification& n) {
  nlohmann::ordered_json json{{"Id", n.Id},
                              {"Title", n.Title},
                              {"Subtitle", n.Subtitle},
                              {"Body", n.Body},
                              {"SmallIcon", n.SmallIcon},
                              {"LargeIcon", n.LargeIcon},
                              {"ShowInForeground", n.ShowInForeground},
                              {"DeliveryDate", n.DeliveryDate.ticks},
                              {"RepeatInterval", nullptr},
                              {"DeliveryInterval", nullptr},
                              {"ExtraData", n.ExtraData}};
  if (n.RepeatInterval) json["RepeatInterval"] = n.RepeatInterval->ticks;
  if (n.DeliveryInterval) json["DeliveryInterval"] = n.DeliveryInterval->ticks;
  return json;
}

std::optional<TimeSpan> SpanOf(const nlohmann::json& value) {
  // Null, which ToJson writes for an absent span, ends up here as well and gives nothing back.
  if (!value.is_number_integer()) return std::nullopt;
  return TimeSpan{value.get<std::int64_t>()};
}

Notification FromJson(const nlohmann::json& json) {
  Notification n;
  n.Id = json.value("Id", 0);
  n.Title = json.value("Title", "");
  n.Subtitle = json.value("Subtitle", "");
  n.Body = json.value("Body", "");
  n.SmallIcon = json.value("SmallIcon", "");
  n.LargeIcon = json.value("LargeIcon", "");
  n.ShowInForeground = json.value("ShowInForeground", false);
  // Only the ticks are stored, so the kind has to be given again; delivery dates are kept in local
  // time.
  n.DeliveryDate = DateTime{json.value("DeliveryDate", std::int64_t{0}), DateTimeKind::Local};
  n.RepeatInterval = SpanOf(json.value("RepeatInterval", nlohmann::json()));
  n.DeliveryInterval = SpanOf(json.value("DeliveryInterval", nlohmann::json()));
  n.ExtraData = json.value("ExtraData", "");
  return n;
}

std::vector<Notification>& Schedule() {
  static std::vector<Notification> list;
  return list;
}
// Tells a schedule that has not been read yet from one that was read and is empty.
bool scheduleLoaded = false;

/// An analytics value from a JSON parameter: text, a whole number, a number or a flag.
AnalyticsValue ValueOf(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Must stand before the general number test, which whole numbers pass too: 3 stays a whole
  // number and 3.5 becomes a double.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return value.get<std::string>();
  // Null, arrays and objects are passed on as their JSON text.
  return value.dump();
}

}  // namespace

std::string Notification::ToString() const {
  return fmt::format(
      "ID: {}\nTitle: {}\nSubtitle: {}\nBody: {}\nSmallIcon: {}\nLargeIcon: {}\nShowInForeground: {}\nDeliveryDate: "
      "{}\nRepeatInterval: {}\nDeliveryInterval: {}\nExtraData: {}",
      Id, Title, Subtitle, Body, SmallIcon, LargeIcon, ShowInForeground ? "True" : "False", GeneralDate(DeliveryDate),
      GeneralSpan(RepeatInterval), GeneralSpan(DeliveryInterval), ExtraData);
}

void TavikConfig::Describe(Type<TavikConfig>& type) {
  type.Base<ModuleConfig>();
  RemoteField(type, "Enabled", &TavikConfig::enabled, {"notificationsEnabled", true});
  RemoteField(type, "LogFlags", &TavikConfig::logFlags, {"notificationsLogFlags", true});
  RemoteField(type, "timeRangeStart", &TavikConfig::timeRangeStart, {"notificationTimeRangeStart", true});
  RemoteField(type, "timeRangeEnd", &TavikConfig::timeRangeEnd, {"notificationTimeRangeEnd", true});
}

void TavikDebugger::InitializeOptionalParameters() {
  AddOptionalButton(
      "LogScheduledNotifications",
      [] {
        // Asking for the schedule reads it from the store if nothing has done so yet, so this does
        // not depend on the module being ready.
        const auto& scheduled = Tavik::ScheduledNotifications();
        Tavik::Instance().logger().Debug("Scheduled Notifications Count: {0}", static_cast<int>(scheduled.size()));
        for (const Notification& notification : scheduled) Tavik::Instance().logger().Debug(notification.ToString());
      },
      0);
  AddOptionalButton(
      "ValidateNotifications",
      [] {
        for (const Notification& notification : Tavik::ScheduledNotifications())
          Tavik::Instance().logger().Debug("{0}: {1}", notification.Id, Tavik::ValidateNotification(notification));
      },
      0);
  AddOptionalButton(
      "CancelAllScheduledNotifications", [] { Tavik::CancelAllScheduledNotifications(); }, 0);
}

// --- the platform over the device service ---

struct AndroidNotificationPlatform::PauseWatch {
  Subscription subscription;
};

AndroidNotificationPlatform::AndroidNotificationPlatform(NotificationDelegate onClicked,
                                                         NotificationDelegate onReceived)
    : pauseWatch_(std::make_unique<PauseWatch>()) {
  // The listeners go in before anything else, because the check at the end of this constructor can
  // raise a click at once.
  clicked_.Add(std::move(onClicked));
  received_.Add(std::move(onReceived));
  // Without attached storage the channel gets the id "app_notifications" and the name "App
  // Notification Channel".
  const AppInfo* app = AppStorage::IsAttached() ? &AppStorage::app() : nullptr;
  channel_.id = (app ? app->appId : std::string("app")) + "_notifications";
  channel_.name = (app ? app->productName : std::string("App")) + " Notification Channel";
  channel_.description = "Application local notifications";
  // Coming back to the app may be a tap on a notification.
  pauseWatch_->subscription = PauseStateManager::Paused().Subscribe([this](bool init, const bool&) {
    // The initial call is skipped, since the constructor makes that check itself as its last step.
    // The paused value is not looked at, so a change in either direction runs the check.
    if (!init) CheckLastNotification();
  });
  sdk::NotificationService& service = sdk::Notifications();
  // Set before Initialize, so that the callback is in place when the service starts.
  service.SetReceivedCallback([this](int id, const std::string& data) { received_.Raise(id, data); });
  service.RegisterChannel(channel_);
  service.Initialize();
  CheckLastNotification();
}

// The service's callback holds a bare pointer to this object, so it must be cleared before the
// object goes. The destructor is defined in this place because the unique_ptr needs the full
// PauseWatch type to delete it.
AndroidNotificationPlatform::~AndroidNotificationPlatform() { sdk::Notifications().SetReceivedCallback({}); }

void AndroidNotificationPlatform::CheckLastNotification() {
  if (const auto opened = sdk::Notifications().LastNotificationIntent()) clicked_.Raise(opened->first, opened->second);
}

void AndroidNotificationPlatform::ScheduleNotification(Notification& notification) {
  if (notification.DeliveryInterval) {
    // The result is written into the caller's object, so the window check, the device and the
    // record all use the same date. If the sum has no value, the old DeliveryDate stays.
    if (const auto due = UtcNow().ToLocal().Add(*notification.DeliveryInterval)) notification.DeliveryDate = *due;
  }
  // Comes after the delay is resolved, because the window applies to the final time. With the
  // default window, a one-hour delay set at 21:30 lands on 22:30 and is refused: nothing is sent
  // or recorded.
  if (Tavik::IsNotificationTimeInvalid(notification.DeliveryDate)) {
    Tavik::Instance().logger().Error("Notification {0}'s time is invalid.", notification.Id);
    return;
  }
  sdk::DeviceNotification device;
  device.title = notification.Title;
  device.text = notification.Body;
  device.fireTime = notification.DeliveryDate.ticks;
  if (notification.RepeatInterval) device.repeatInterval = notification.RepeatInterval->ticks;
  device.intentData = notification.ExtraData;
  // An empty icon name leaves the device notification's own default in place.
  if (!notification.SmallIcon.empty()) device.smallIcon = notification.SmallIcon;
  if (!notification.LargeIcon.empty()) device.largeIcon = notification.LargeIcon;
  sdk::Notifications().Send(device, notification.Id, channel_.id);
  // Appended without a search for the same id. Callers that may reuse an id pass
  // overrideIfAlreadyExists, which removes the earlier entry first.
  Tavik::ScheduledNotifications().push_back(notification);
  Tavik::SaveNotifications();
}

void AndroidNotificationPlatform::CancelNotification(std::int32_t id) {
  sdk::Notifications().CancelScheduled(id);
  // Removes every entry with this id, should there be several; an unknown id leaves the list as it
  // was, and it is still saved.
  std::erase_if(Tavik::ScheduledNotifications(), [id](const Notification& n) { return n.Id == id; });
  Tavik::SaveNotifications();
}

void AndroidNotificationPlatform::CancelAllScheduledNotifications() {
  sdk::Notifications().CancelAllScheduled();
  Tavik::ScheduledNotifications().clear();
  Tavik::SaveNotifications();
}

bool AndroidNotificationPlatform::ValidateNotification(const Notification& notification) {
  // Asks the device and not the record, because the record is not trimmed when a notification is
  // delivered.
  return sdk::Notifications().Status(notification.Id) == sdk::NotificationStatus::Scheduled;
}

NullNotificationPlatform& NullNotificationPlatform::Instance() {
  static NullNotificationPlatform platform;
  return platform;
}

// --- the module ---

void Tavik::OnInitialize(SetResult setResult) {
  // Kept for later, because the result may have to wait for Sorvane and then for a permission
  // prompt.
  setResult_ = std::move(setResult);
  Sorvane& remote = Sorvane::Instance();
  if (!remote.Ready()) logger().Warning("Sorvane is required for Tavik. Will continue after Sorvane initialization");
  // Sorvane's own result is ignored: the permission check follows whether it started or failed.
  remote.WhenReady([this](InitializationResult) { CheckPermission(); });
}

void Tavik::CheckPermission() {
  // A permission already denied ends the start-up as failed with no platform, so the scheduling
  // calls stay without effect. The two waiting cases need routines, since a prompt stays up over
  // many frames and the module's result remains open meanwhile.
  switch (sdk::Notifications().Permission()) {
    case sdk::NotificationPermission::Denied:
    case sdk::NotificationPermission::DeniedDontAskAgain:
      setResult_(InitializationResult::FailedToInitialize);
      return;
    case sdk::NotificationPermission::Allowed:
      StartPlatform();
      return;
    case sdk::NotificationPermission::NotRequested:
      GameRuntime::scene().routines().Start(PermissionRoutine());
      return;
    case sdk::NotificationPermission::RequestPending:
      // Another prompt is already up: its answer decides, as our own would.
      GameRuntime::scene().routines().Start(PendingPermissionRoutine());
      return;
  }
}

// This prompt was not requested here, so there is no request object to watch and the service's
// permission is polled once a frame.
Routine Tavik::PendingPermissionRoutine() {
  while (sdk::Notifications().Permission() == sdk::NotificationPermission::RequestPending) co_await NextFrame();
  logger().Debug("PermissionRequest: {0}", EnumName(sdk::Notifications().Permission()));
  StartPlatform();
}

Routine Tavik::PermissionRoutine() {
  // The request is held for the whole wait, as its status is what the loop polls.
  const auto request = sdk::Notifications().RequestPermission();
  while (request->status == sdk::NotificationPermission::RequestPending) co_await NextFrame();
  logger().Debug("PermissionRequest: {0}", EnumName(request->status));
  StartPlatform();
}

void Tavik::StartPlatform() {
  // The platform must be stored before the result is reported, because callbacks waiting for
  // readiness may schedule or cancel at once, and those calls use platform_ without a null check.
  // A click that launched the app is raised inside this constructor, while platform_ is still
  // empty.
  platform_ = std::make_unique<AndroidNotificationPlatform>(NotificationDelegate(this, &Tavik::OnNotificationClicked),
                                                            NotificationDelegate(this, &Tavik::OnNotificationReceived));
  setResult_(InitializationResult::Initialized);
}

// Takes a copy, since the platform writes the resolved delivery date into it; the caller's
// notification keeps its own date.
void Tavik::ScheduleNotification(Notification notification, bool overrideIfAlreadyExists) {
  if (!Instance().Ready()) return;
  // Clears both the device's entry and the recorded one, so the id does not end up twice in the
  // schedule.
  if (overrideIfAlreadyExists) CancelNotification(notification);
  platform_->ScheduleNotification(notification);
  Instance().logger().Debug("Scheduled Notification ID: {0}", notification.Id);
}

void Tavik::CancelNotification(std::int32_t id) {
  if (!Instance().Ready()) return;
  platform_->CancelNotification(id);
  Instance().logger().Debug("Canceled Notification ID: {0}", id);
}

void Tavik::CancelAllScheduledNotifications() {
  if (!Instance().Ready()) return;
  platform_->CancelAllScheduledNotifications();
  Instance().logger().Debug("All notifications are canceled.");
}

bool Tavik::IsNotificationTimeInvalid(const DateTime& date) {
  const CivilTime civil = date.Civil();
  // Seconds are dropped and both ends belong to the window: with 7 to 22, 07:00 and 22:00:59 pass,
  // while 06:59 (6.98) and 22:01 (22.02) do not. The start must not be later than the end: a
  // window of 22 to 7 would refuse every hour.
  const float hour = static_cast<float>(civil.hour) + static_cast<float>(civil.minute) / 60.0f;
  return hour < Settings().timeRangeStart || hour > Settings().timeRangeEnd;
}

bool Tavik::ValidateNotification(const Notification& notification) {
  // Checks the pointer instead of readiness, so the answer is simply false before the platform
  // exists.
  return platform_ && platform_->ValidateNotification(notification);
}

Cofferly& Tavik::Store() {
  // Built on the first call and reused afterwards, so the preferences behind it are taken just
  // once.
  static std::unique_ptr<Cofferly> store =
      Cofferly::Preferences(AppStorage::preferences(), std::string(StoreId), nullptr, true);
  return *store;
}

std::vector<Notification>& Tavik::ScheduledNotifications() {
  if (!scheduleLoaded) {
    // Set before reading, so a failed read is not repeated on every call. Entries read before the
    // faulty one stay in the list, and the next save writes the list as it then stands.
    scheduleLoaded = true;
    Schedule().clear();
    try {
      const auto text = Store().Get<std::string>(ScheduledNotificationsKey, "[]");
      for (const auto& entry : nlohmann::json::parse(text)) Schedule().push_back(FromJson(entry));
    } catch (const std::exception& error) {
      Instance().logger().Error(std::string("The kept schedule could not be read: ") + error.what());
    }
  }
  return Schedule();
}

void Tavik::SetScheduledNotifications(std::vector<Notification> notifications) {
  // Without this, the save below would see an unread schedule and load the stored list over the
  // new one. Only the record is replaced; nothing is sent to or cancelled on the device.
  scheduleLoaded = true;
  Schedule() = std::move(notifications);
  SaveNotifications();
}

void Tavik::SaveNotifications() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // Goes through the loading accessor, so a save made before the first read does not overwrite the
  // stored schedule with an empty list. An empty schedule is written as "[]", the same text the
  // read uses as its default.
  for (const Notification& n : ScheduledNotifications()) list.push_back(ToJson(n));
  Store().Set<std::string>(ScheduledNotificationsKey, list.dump());
}

void Tavik::LogScheduledNotifications() {
  const auto& list = ScheduledNotifications();
  Instance().logger().Debug("Scheduled Notifications Count: {0}", list.size());
  for (const Notification& n : list) Instance().logger().Debug(n.ToString());
}

void Tavik::LogValidations() {
  for (const Notification& n : ScheduledNotifications())
    Instance().logger().Debug("{0}: {1}", n.Id, ValidateNotification(n) ? "True" : "False");
}

// These two take the parameters of the notification delegate they are bound to as member functions.
void Tavik::OnNotificationClicked(std::int32_t id, std::string data) {  // NOLINT(performance-unnecessary-value-param)
  logger().Debug("{0} ID: {1}; Data: {2}", "OnNotificationClicked", id, data);
  // Raised before the data is examined, so listeners hear of every click, including those with no
  // data or unreadable data.
  clicked_.Raise(id, data);
  if (data.empty()) return;
  try {
    // Data such as {"Name": "open", "Parameters": {"day": 3}} sends the event "open" with day as
    // the whole number 3. Malformed JSON throws and ends in the error log, without an event.
    const auto json = nlohmann::json::parse(data);
    const std::string name = json.value("Name", "");
    if (name.empty()) return;
    AnalyticsParameters parameters;
    const nlohmann::json given = json.value("Parameters", nlohmann::json::object());
    for (const auto& [key, value] : given.items()) parameters.emplace_back(key, ValueOf(value));
    const QuillonConfig* analytics = Quillon::Config();
    // A missing analytics config counts as not listed. Listing decides only about Adjust; Firebase
    // is sent the event in both cases.
    const bool listed = analytics && analytics->events.Find(name) != nullptr;
    if (listed) {
      // A service that is absent is passed over, and an event without a token of its own goes out
      // under its name.
      if (auto* attribution = Quillon::Service<IAdjustAnalyticsService>())
        attribution->SendCustom(QuillonUtility::GetToken<IAdjustAnalyticsService>(name).value_or(name), parameters);
    } else {
      logger().Error(name + " doesn't exist in QuillonEvents.");
    }
    if (auto* app = Quillon::Service<IFirebaseAnalyticsService>())
      app->SendCustom(QuillonUtility::GetToken<IFirebaseAnalyticsService>(name).value_or(name), parameters);
  } catch (const std::exception& error) {
    logger().Error(error.what());
    logger().Error("at Tavik::OnNotificationClicked");
  }
}

void Tavik::OnNotificationReceived(std::int32_t id, std::string data) {  // NOLINT(performance-unnecessary-value-param)
  logger().Debug("{0} ID: {1}; Data: {2}", "OnNotificationReceived", id, data);
  // Only passes the news on; the delivered notification keeps its entry in the schedule.
  received_.Raise(id, data);
}

namespace {

void InjectTavik() {
  StartUpSteps::Enter(ModuleType::Tavik, ModuleStep<Tavik>());
  Tavik::Instance().InitializeDebugger();
  // Without a config there is nothing to register for remote values, and Settings() supplies the
  // defaults.
  if (TavikConfig* config = Tavik::Config()) Sorvane::RegisterConfig(config);
  Tavik::LoadHook();
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectTavik);

}  // namespace tessarel
