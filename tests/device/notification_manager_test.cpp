/*
 * Checks the reminders that are scheduled when the app loses focus and cancelled when it regains
 * it. The list comes as JSON from the remote configuration, the manager turns it into
 * notifications numbered from 1, and the notification module keeps them and passes them to the
 * device. The number of list items is stored in the preferences, so that a later focus gain, or a
 * later run, knows which ids to cancel. Each test fixes the clock before losing focus, because due
 * times count from now.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "commerce/iap_manager.h"
#include "core/time/utc_clock.h"
#include "device/device_module_fixture.h"
#include "device/notifications/notification_manager.h"
#include "device/notifications/tavik.h"
#include "sdk/local/local_notifications.h"

namespace tessarel::testing {
namespace {

// The date must be a valid one: the result of FromCivil is dereferenced unchecked.
DateTime LocalTime(int year, int month, int day, int hour, int minute) {
  return *DateTime::FromCivil({year, month, day, hour, minute, 0, 0}, DateTimeKind::Local);
}

// Finds the zone's offset by reading the local ticks as UTC and converting them, then takes it off
// again. In a zone two hours ahead, 12:00 gives an offset of two hours and a clock set to 10:00
// UTC. The clock stands still from then on.
void SetLocalClock(const DateTime& local) {
  const DateTime asUtc{local.ticks, DateTimeKind::Utc};
  const std::int64_t offset = asUtc.ToLocal().ticks - asUtc.ticks;
  SetUtcNowSource([utc = DateTime{local.ticks - offset, DateTimeKind::Utc}] { return utc; });
}

// Due after an hour, a day and three days. The last two leave out Repeat and Token, which shows
// that both may be absent.
constexpr const char* kHourDayThreeDays =
    R"({"LocalNotifications": [{"Message": "One riddle left", "Time": 3600, "Repeat": false, "Token": "a"},
                               {"Message": "The map misses you", "Time": 86400},
                               {"Message": "Come back", "Time": 259200}]})";

class NotificationManagerTest : public DeviceModuleTest {
 protected:
  // The clock source is global, so the fixed time must not outlive the test.
  ~NotificationManagerTest() override { SetUtcNowSource({}); }

  /// The manager first, then the notification module, as the start-up has it.
  NotificationManager& Start() {
    LogEverything("TavikConfig");
    Load();
    BootRemote();
    auto* manager = NotificationManager::Instance();
    manager->Initialize(nullptr);
    Tavik::Instance().Initialize();
    RunUntil([] { return Tavik::Instance().Ready(); }, 5);
    return *manager;
  }

  // Replaces the raw JSON alone; the schedule does not change until focus is next lost.
  static void SetList(const std::string& json) {
    RemoteConfigManager::FirebaseConfig().CustomLocalNotifications = json;
  }
  int StoredCount() { return static_cast<int>(preferences().GetInt("PlayerPrefsNotificationCount").value_or(0)); }
  // Refers to the module's live list, so each call sees the current state, not a snapshot.
  static std::vector<Notification>& Kept() { return Tavik::ScheduledNotifications(); }
};

TEST(CustomLocalNotificationsTest, ReadsTheListAndRefusesWhatIsNotOne) {
  const auto list = CustomLocalNotifications::Parse(kHourDayThreeDays);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->LocalNotifications.size(), 3u);
  EXPECT_EQ(list->LocalNotifications[0], (CustomLocalNotifications::Item{"One riddle left", 3600, false, "a"}));
  EXPECT_EQ(list->LocalNotifications[2].Time, 259200);
  for (const char* bad : {"", "[]", "{", R"({"LocalNotifications": 3})", R"({"LocalNotifications": [{"Time": "x"}]})"})
    EXPECT_FALSE(CustomLocalNotifications::Parse(bad)) << bad;
  // An empty list is a valid answer, unlike the refused ones above. The difference matters, since
  // an unreadable value leaves the previous list in force.
  EXPECT_TRUE(CustomLocalNotifications::Parse(R"({"LocalNotifications": []})"));
}

TEST_F(NotificationManagerTest, LosingFocusSchedulesTheListAndRegainingItCancelsIt) {
  auto& manager = Start();
  ASSERT_TRUE(Tavik::Instance().Ready());
  SetList(kHourDayThreeDays);
  SetLocalClock(LocalTime(2026, 3, 2, 12, 0));
  lifecycle.ReportFocus(false);
  ASSERT_EQ(Kept().size(), 3u);
  EXPECT_EQ(StoredCount(), 3);
  // From 12:00 on the 2nd: 3600 s gives 13:00 the same day, 86400 s gives 12:00 on the 3rd and
  // 259200 s gives 12:00 on the 5th.
  const int days[] = {2, 3, 5}, hours[] = {13, 12, 12};
  for (int i = 0; i < 3; ++i) {
    const auto& n = Kept()[i];
    EXPECT_EQ(n.Id, i + 1);
    EXPECT_EQ(n.Title, "Tessarel");
    EXPECT_EQ(n.SmallIcon, "icon_0");
    EXPECT_EQ(n.LargeIcon, "icon_1");
    EXPECT_EQ(n.DeliveryDate.Civil().day, days[i]);
    EXPECT_EQ(n.DeliveryDate.Civil().hour, hours[i]);
  }
  EXPECT_EQ(Kept()[1].Body, "The map misses you");

  lifecycle.ReportFocus(true);
  EXPECT_TRUE(Kept().empty());
  // The module's own list and the device's schedule are separate records, and cancelling must
  // empty both.
  EXPECT_TRUE(sdk::local::LocalNotifications::Instance().scheduled().empty());
  EXPECT_FALSE(manager.IsTestingLocalNotifications());
}

TEST_F(NotificationManagerTest, TheDailyWindowRefusesTheReminderDueAtNight) {
  Start();
  SetList(kHourDayThreeDays);
  SetLocalClock(LocalTime(2026, 3, 2, 21, 30));
  lifecycle.ReportFocus(false);
  ASSERT_EQ(Kept().size(), 2u);
  // 21:30 plus an hour is 22:30, past the end of the window at 22:00. The other two fall at 21:30
  // and keep their ids, so a refusal leaves a gap in the numbering.
  EXPECT_EQ(Kept()[0].Id, 2);
  EXPECT_EQ(Kept()[1].Id, 3);
  // The count is that of the list, not of what was accepted: a count of 2 would leave id 3 out
  // when cancelling.
  EXPECT_EQ(StoredCount(), 3);
  EXPECT_EQ(LinesWith("Notification 1's time is invalid.").size(), 1u);
}

TEST_F(NotificationManagerTest, AShorterListStillCancelsTheStoredCountAndStoresItsOwn) {
  Start();
  SetList(kHourDayThreeDays);
  SetLocalClock(LocalTime(2026, 3, 2, 12, 0));
  lifecycle.ReportFocus(false);
  SetList(R"({"LocalNotifications": [{"Message": "a", "Time": 60}, {"Message": "b", "Time": 120}]})");
  // Three reminders are out while the new list has two, so cancelling has to go by the stored 3 or
  // the third would stay.
  lifecycle.ReportFocus(true);
  EXPECT_TRUE(Kept().empty());
  lifecycle.ReportFocus(false);
  EXPECT_EQ(Kept().size(), 2u);
  EXPECT_EQ(StoredCount(), 2);

  // An unreadable value keeps the last list; an absent one schedules nothing and stores 0.
  lifecycle.ReportFocus(true);
  SetList("{not json");
  lifecycle.ReportFocus(false);
  EXPECT_EQ(Kept().size(), 2u);
  lifecycle.ReportFocus(true);
  SetList("");
  lifecycle.ReportFocus(false);
  EXPECT_TRUE(Kept().empty());
  EXPECT_EQ(StoredCount(), 0);
}

TEST_F(NotificationManagerTest, AMemberGetsNoRemindersButTheOldOnesAreStillCancelled) {
  Start();
  SetList(kHourDayThreeDays);
  SetLocalClock(LocalTime(2026, 3, 2, 12, 0));
  lifecycle.ReportFocus(false);
  IapManager::SetIsSubscriptionEverBought(true);
  lifecycle.ReportFocus(true);
  lifecycle.ReportFocus(false);
  EXPECT_TRUE(Kept().empty());
  // Nothing is scheduled for a member, and the stored count is left as it was.
  EXPECT_EQ(StoredCount(), 3);
}

TEST_F(NotificationManagerTest, TheLastRunsRemindersGoWhenTheModuleBecomesReady) {
  // The last run left two reminders on the device and its count; this run's focus gain came before the module.
  std::ofstream(dataFolder() / "notifications.json")
      << R"({"permission": "Allowed", "scheduled": {"1": {"title": "Tessarel", "fireTime": 1},
                                                     "2": {"title": "Tessarel", "fireTime": 2}}})";
  // The file and the count are both in place before the start, since they stand for what the
  // earlier run left behind.
  preferences().SetInt("PlayerPrefsNotificationCount", 2);
  Start();
  ASSERT_TRUE(Tavik::Instance().Ready());
  Frames(2);
  EXPECT_TRUE(sdk::local::LocalNotifications::Instance().scheduled().empty());
}

TEST_F(NotificationManagerTest, TestModeSchedulesAtMinuteStepsAndIgnoresFocus) {
  auto& manager = Start();
  SetList(R"({"LocalNotifications": [{"Message": "a", "Time": 3600}, {"Message": "b", "Time": 3600}]})");
  SetLocalClock(LocalTime(2026, 3, 2, 12, 0));
  manager.TestLocalNotifications();
  ASSERT_EQ(Kept().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Kept()[i].Title, "Tessarel_3600_sec");
    // Both items ask for 3600 seconds, yet they fall due one and two minutes from now; the
    // configured time shows in the title alone.
    EXPECT_EQ(Kept()[i].DeliveryDate.Civil().minute, i + 1);
  }
  lifecycle.ReportFocus(false);
  lifecycle.ReportFocus(true);
  // Outside test mode the focus gain would have cancelled both.
  EXPECT_EQ(Kept().size(), 2u);
}

}  // namespace
}  // namespace tessarel::testing
