/*
 * Checks the notification module itself: the daily window, its own schedule beside the device's,
 * the debug page, the event sent when a notification opened the app, and the permission at the
 * start. The fixture loads the local SDK with answers given as YAML, boots the remote
 * configuration and then starts the module, in that order. Reminders carry an interval, so the
 * local clock is set before scheduling. The permission can come from a saved file, from the
 * prompt's answer or from a request already under way, and each route has its own test.
 */
#include <gtest/gtest.h>

#include "core/time/utc_clock.h"
#include "device/device_module_fixture.h"
#include "device/notifications/tavik.h"
#include "sdk/local/local_notifications.h"

namespace tessarel::testing {
namespace {

DateTime Local(int year, int month, int day, int hour, int minute) {
  return *DateTime::FromCivil({year, month, day, hour, minute, 0, 0}, DateTimeKind::Local);
}

/// Makes the local time of the device `local`, whatever its zone.
void SetLocalNow(const DateTime& local) {
  // The local ticks are read as UTC so that converting them yields the zone's offset; taking it
  // off gives the UTC moment the device shows as the wanted time. One hour ahead, 21:30 becomes
  // 20:30 UTC.
  const DateTime asUtc{local.ticks, DateTimeKind::Utc};
  const std::int64_t offset = asUtc.ToLocal().ticks - asUtc.ticks;
  const DateTime utc{local.ticks - offset, DateTimeKind::Utc};
  SetUtcNowSource([utc] { return utc; });
}

TimeSpan Hours(int hours) { return {hours * DateTime::kTicksPerHour}; }

class TavikTest : public DeviceModuleTest {
 protected:
  ~TavikTest() override { SetUtcNowSource({}); }

  // The YAML holds the answers of the local SDK and must be loaded before anything asks for them.
  void Start(const std::string& sdkYaml = "") {
    LogEverything("TavikConfig");
    Load(sdkYaml);
    BootRemote();
    Tavik::Instance().Initialize();
    // Waits for success in particular. After a failed start the condition never holds, so the wait
    // runs out and the test looks at the result itself.
    RunUntil([] { return Tavik::Instance().Result() == InitializationResult::Initialized; }, 5);
  }

  static Notification Reminder(int id, std::optional<TimeSpan> in = std::nullopt) {
    Notification n;
    n.Id = id;
    n.Title = "Tessarel";
    n.Body = "A riddle is waiting";
    n.DeliveryInterval = in;
    return n;
  }
};

TEST(TavikWindowTest, TheDailyWindowIncludesItsEnds) {
  struct Case {
    int hour, minute;
    bool invalid;
  };
  for (const Case c :
       {Case{7, 0, false}, Case{22, 0, false}, Case{6, 59, true}, Case{22, 1, true}, Case{13, 30, false}})
    EXPECT_EQ(Tavik::IsNotificationTimeInvalid(Local(2026, 3, 1, c.hour, c.minute)), c.invalid)
        << c.hour << ":" << c.minute;
}

TEST_F(TavikTest, AReminderDueOutsideTheWindowIsRefusedButStillLogged) {
  Start();
  ASSERT_TRUE(Tavik::Instance().Ready());
  SetLocalNow(Local(2026, 3, 1, 21, 30));
  Tavik::ScheduleNotification(Reminder(1, Hours(1)), true);
  EXPECT_TRUE(Tavik::ScheduledNotifications().empty());
  EXPECT_EQ(LinesWith("Notification 1's time is invalid.").size(), 1u);
  // The line is logged for a refused reminder too, so it does not prove that anything was
  // scheduled.
  EXPECT_EQ(LinesWith("Scheduled Notification ID: 1").size(), 1u);

  // One hour later is 21:59, the last minute before the window's end.
  SetLocalNow(Local(2026, 3, 1, 20, 59));
  Tavik::ScheduleNotification(Reminder(1, Hours(1)), true);
  ASSERT_EQ(Tavik::ScheduledNotifications().size(), 1u);
  EXPECT_EQ(Tavik::ScheduledNotifications()[0].DeliveryDate.Civil().hour, 21);
  EXPECT_EQ(Tavik::ScheduledNotifications()[0].DeliveryDate.Civil().minute, 59);
  EXPECT_TRUE(sdk::local::LocalNotifications::Instance().scheduled().contains(1));
}

TEST_F(TavikTest, OverridingReplacesAnIdAndCancellingRemovesEveryEntryOfIt) {
  Start();
  SetLocalNow(Local(2026, 3, 1, 12, 0));
  Tavik::ScheduleNotification(Reminder(3, Hours(1)), true);
  Tavik::ScheduleNotification(Reminder(3, Hours(2)), true);
  EXPECT_EQ(Tavik::ScheduledNotifications().size(), 1u);
  // Without overriding, the same id is added a second time, so the list can hold duplicates; the
  // cancel below must remove both.
  Tavik::ScheduleNotification(Reminder(3, Hours(3)), false);
  EXPECT_EQ(Tavik::ScheduledNotifications().size(), 2u);

  // The schedule is kept in the encrypted store, whole after every change.
  auto kept = Cofferly::Preferences(preferences(), "Tavik", nullptr, false);
  EXPECT_NE(kept->Get<std::string>("ScheduledNotifications").find("\"Id\":3"), std::string::npos);

  Tavik::CancelNotification(3);
  EXPECT_TRUE(Tavik::ScheduledNotifications().empty());
  Tavik::ScheduleNotification(Reminder(4, Hours(1)), false);
  // Clears the device's side behind the module's back. The module still lists id 4, and its own
  // cancel must drop it all the same.
  sdk::local::LocalNotifications::Instance().CancelAllScheduled();
  Tavik::CancelAllScheduledNotifications();
  EXPECT_TRUE(Tavik::ScheduledNotifications().empty());
}

TEST_F(TavikTest, TheDebugPageLogsValidatesAndCancelsTheSchedule) {
  Start();
  SetLocalNow(Local(2026, 3, 1, 12, 0));
  Tavik::ScheduleNotification(Reminder(5, Hours(1)), true);
  const DebugPage& page = TavikDebugger::Instance().BuildPage();
  // Presses the first button with that label. FAIL leaves this lambda but not the test, so the
  // checks after it still run.
  const auto press = [&](const std::string& label) {
    for (const DebugRow& row : page.rows())
      if (row.label == label && row.IsButton()) return row.press();
    FAIL() << "no button " << label;
  };
  EXPECT_EQ(page.rows().front().label, "Enabled") << "the standard rows come first";
  press("LogScheduledNotifications");
  EXPECT_EQ(LinesWith("Scheduled Notifications Count: 1").size(), 1u);
  press("ValidateNotifications");
  // The reminder is due at 13:00, inside the window, so id 5 is reported as valid.
  EXPECT_EQ(LinesWith("5: True").size(), 1u);
  press("CancelAllScheduledNotifications");
  EXPECT_TRUE(Tavik::ScheduledNotifications().empty());
}

TEST_F(TavikTest, OpeningFromANotificationSendsItsEventToBothBackEnds) {
  // One event has two names: level_begun for analytics and ls01 for attribution. Finding both
  // shows that each back end got its own.
  SetConfigLine("QuillonConfig", "events", "{level_start: {token: level_begun, adjustToken: ls01}}");
  Load(
      "answers:\n  notifications:\n    openedFrom: {id: 2, data: '{\"Name\": \"level_start\", \"Parameters\": "
      "{\"level\": 4}}'}\n");
  Boot();
  // The event module must be ready before the notification module starts, because the opening
  // event is passed on to it.
  ASSERT_TRUE(RunUntil([] { return Quillon::Instance().Ready(); }));
  Tavik::Instance().Initialize();
  ASSERT_TRUE(RunUntil([] { return Tavik::Instance().Ready(); }, 5));
  Frames(3);
  bool attribution = false, app = false;
  // Other calls may be recorded as well, so the whole list is searched and neither order nor count
  // is assumed.
  for (const auto& call : Calls()) {
    attribution |=
        call["service"] == "adjust" && call["call"] == "trackEvent" && call.dump().find("ls01") != std::string::npos;
    app |= call["service"] == "analytics" && call["call"] == "LogEvent" && call["args"]["name"] == "level_begun";
  }
  EXPECT_TRUE(attribution);
  EXPECT_TRUE(app);
}

TEST_F(TavikTest, AnOpeningWithoutDataOnlyRaisesTheClick) {
  Load("answers:\n  notifications:\n    openedFrom: {id: 5, data: ''}\n");
  int clicks = 0;
  // Added before the start, since the click is raised while the module starts. The sum grows for
  // id 5 alone, so a wrong id would leave it at 0.
  Tavik::NotificationClicked().Add([&](std::int32_t id, const std::string&) { clicks += id == 5; });
  BootRemote();
  Tavik::Instance().Initialize();
  ASSERT_TRUE(RunUntil([] { return Tavik::Instance().Ready(); }, 5));
  EXPECT_EQ(clicks, 1);
  // Empty data means there is no event to send; it must not be reported as broken JSON.
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

TEST_F(TavikTest, APermissionDeniedBeforeTheStartFailsItAndSchedulingDoesNothing) {
  // The saved permission is written before the start, so the module finds it already denied and
  // does not get as far as a prompt.
  std::ofstream(dataFolder() / "notifications.json") << R"({"permission": "Denied", "scheduled": {}})";
  Start();
  EXPECT_EQ(Tavik::Instance().Result(), InitializationResult::FailedToInitialize);
  Tavik::ScheduleNotification(Reminder(1, Hours(1)), true);
  EXPECT_TRUE(Tavik::ScheduledNotifications().empty());
}

TEST_F(TavikTest, APermissionDeniedInThePromptStillStartsTheModule) {
  Start("answers:\n  notifications: {permission: Denied}\n");
  // A refusal given in the prompt is an answer like any other: the module starts, unlike with a
  // denial it finds beforehand.
  EXPECT_EQ(Tavik::Instance().Result(), InitializationResult::Initialized);
  EXPECT_EQ(LinesWith("PermissionRequest: Denied").size(), 1u);
}

TEST_F(TavikTest, APromptAlreadyPendingAtTheStartIsWaitedFor) {
  LogEverything("TavikConfig");
  Load("answers:\n  notifications: {permission: Allowed}\n");
  BootRemote();
  // Leaves a request open before the module starts, as the next line makes sure. The module has to
  // wait for that request's answer, which it then logs once.
  const auto elsewhere = sdk::Notifications().RequestPermission();
  ASSERT_EQ(sdk::Notifications().Permission(), sdk::NotificationPermission::RequestPending);
  Tavik::Instance().Initialize();
  ASSERT_TRUE(RunUntil([] { return Tavik::Instance().Ready(); }, 5));
  EXPECT_EQ(Tavik::Instance().Result(), InitializationResult::Initialized);
  EXPECT_EQ(LinesWith("PermissionRequest: Allowed").size(), 1u);
}

}  // namespace
}  // namespace tessarel::testing
