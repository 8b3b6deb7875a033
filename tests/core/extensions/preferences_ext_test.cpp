/*
 * Stores booleans and dates through PreferencesExt and checks both the raw stored form and the
 * value read back, with the caller's default standing in for what is absent or unreadable. Each
 * test has its own in-memory store and runs under a fixed local time zone, which is global and
 * therefore put back afterwards. The flush counter shows that the setters leave flushing to the
 * caller.
 */
#include "core/extensions/preferences_ext.h"

#include <gtest/gtest.h>

#include "core/fake_preferences.h"
#include "core/log_capture.h"
#include "core/time/time_zone.h"

namespace tessarel {
namespace {

using testing::FakePreferences;
using testing::LogCapture;

class PreferencesExtTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLocalTimeZone(std::make_shared<FixedTimeZone>(3 * DateTime::kTicksPerHour)); }
  // Clears the global zone so that later tests do not inherit the three-hour offset.
  void TearDown() override { SetLocalTimeZone(nullptr); }
  FakePreferences prefs;
};

TEST_F(PreferencesExtTest, BooleansAreOneAndZero) {
  PreferencesExt::SetBool(prefs, "on", true);
  PreferencesExt::SetBool(prefs, "off", false);
  EXPECT_EQ(prefs.GetInt("on"), 1);
  EXPECT_EQ(prefs.GetInt("off"), 0);
  EXPECT_TRUE(PreferencesExt::GetBool(prefs, "on", false));
  EXPECT_FALSE(PreferencesExt::GetBool(prefs, "off", true));
  EXPECT_TRUE(PreferencesExt::GetBool(prefs, "absent", true));
  EXPECT_FALSE(PreferencesExt::GetBool(prefs, "absent", false));
  // Only 1 reads as true. A stored 2 is false even though the default is true, so the default is
  // for absent values only.
  prefs.SetInt("two", 2);
  EXPECT_FALSE(PreferencesExt::GetBool(prefs, "two", true));
  // Text is not an integer to the store, so "1" counts as absent and the default answers.
  prefs.SetText("text", "1");
  EXPECT_TRUE(PreferencesExt::GetBool(prefs, "text", true));
  EXPECT_EQ(prefs.flushes, 0);
}

TEST_F(PreferencesExtTest, DatesAreTheDecimalBinaryFormAndComeBackWithTheirKind) {
  const CivilTime when{2024, 3, 5, 14, 7, 9, 1234567};
  const DateTime utc = *DateTime::FromCivil(when, DateTimeKind::Utc);
  const DateTime local = *DateTime::FromCivil(when, DateTimeKind::Local);
  const DateTime plain = *DateTime::FromCivil(when, DateTimeKind::Unspecified);
  PreferencesExt::SetDate(prefs, "utc", utc);
  PreferencesExt::SetDate(prefs, "local", local);
  PreferencesExt::SetDate(prefs, "plain", plain);
  // The kind sits in the top two bits: Utc sets bit 62, which is 4611686018427387904, Local sets
  // the sign bit, and Unspecified leaves the bare ticks.
  EXPECT_GE(std::stoll(*prefs.GetText("utc")), 4611686018427387904LL);
  EXPECT_EQ(prefs.GetText("local")->front(), '-');
  EXPECT_EQ(*prefs.GetText("plain"), std::to_string(plain.ticks));
  const DateTime fallback{1, DateTimeKind::Utc};
  EXPECT_EQ(PreferencesExt::GetDate(prefs, "utc", fallback), utc);
  EXPECT_EQ(PreferencesExt::GetDate(prefs, "local", fallback), local);
  EXPECT_EQ(PreferencesExt::GetDate(prefs, "plain", fallback), plain);
  EXPECT_EQ(PreferencesExt::GetDate(prefs, "absent", fallback), fallback);
  EXPECT_EQ(prefs.flushes, 0);
}

TEST_F(PreferencesExtTest, BadStoredDatesGiveTheDefault) {
  const DateTime fallback{42, DateTimeKind::Local};
  for (const char* text : {"abc", "", "12x", "99999999999999999999", "+-5", "1.5"}) {
    // A fresh capture for each text ties a stray log line to the text that caused it.
    LogCapture log;
    prefs.SetText("d", text);
    EXPECT_EQ(PreferencesExt::GetDate(prefs, "d", fallback), fallback) << text;
    EXPECT_TRUE(log.entries.empty()) << text;
  }
  LogCapture log;
  // This is a readable 64-bit number, but the ticks left below the kind bits are beyond the range
  // of dates. Unlike plain bad text, that is logged.
  prefs.SetText("d", "9223372036854775807");
  EXPECT_EQ(PreferencesExt::GetDate(prefs, "d", fallback), fallback);
  EXPECT_EQ(log.Count(LogSeverity::Error), 1);
  // Blanks around the number are accepted.
  prefs.SetText("d", " 5 ");
  EXPECT_EQ(PreferencesExt::GetDate(prefs, "d", fallback), (DateTime{5, DateTimeKind::Unspecified}));
}

}  // namespace
}  // namespace tessarel
