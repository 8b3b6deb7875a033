/*
 * Checks dates held as a tick count plus a kind, across civil fields, the 64-bit binary form and
 * round-trip text. Conversions that involve local time depend on a zone installed through
 * SetLocalTimeZone, so the fixture sets a known one before each test and clears it afterwards.
 * That zone changes its offset part way through 2024, which exposes code that applies one fixed
 * offset to all dates.
 */
#include "core/time/date_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/extensions/date_time_ext.h"
#include "core/time/time_zone.h"

namespace tessarel {
namespace {

constexpr std::int64_t kHour = DateTime::kTicksPerHour;

// Local time is UTC+3 until 2024-06-01 00:00 UTC and UTC+2 after, so conversions must use the offset at the instant.
class ChangingZone final : public TimeZone {
 public:
  static constexpr std::int64_t kSwitch = 638'527'968'000'000'000;  // 2024-06-01T00:00:00Z
  // The argument is in UTC ticks, not local ones. The comparison is strict, so the switch instant
  // itself already has the +2 offset.
  std::int64_t OffsetAtUtc(std::int64_t utcTicks) const override { return utcTicks < kSwitch ? 3 * kHour : 2 * kHour; }
};

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLocalTimeZone(std::make_shared<ChangingZone>()); }
  // The zone is shared state outside the fixture. Clearing it also removes a zone that a test
  // installed over the first one.
  void TearDown() override { SetLocalTimeZone(nullptr); }

  // The fields must form a valid date, because the optional is dereferenced unchecked. The
  // fraction counts ticks, seven decimal digits of a second.
  static DateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t f, DateTimeKind kind) {
    return *DateTime::FromCivil({y, mo, d, h, mi, s, f}, kind);
  }
};

TEST_F(DateTimeTest, CivilFieldsRoundTrip) {
  // The first representable date, a leap day, the Unix epoch and the last tick of year 9999.
  const CivilTime cases[] = {{1, 1, 1, 0, 0, 0, 0},
                             {2024, 2, 29, 14, 7, 9, 1234567},
                             {1970, 1, 1, 0, 0, 0, 0},
                             {9999, 12, 31, 23, 59, 59, 9999999}};
  for (const auto& c : cases) {
    const auto date = DateTime::FromCivil(c, DateTimeKind::Utc);
    ASSERT_TRUE(date);
    const CivilTime back = date->Civil();
    EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second, back.fraction),
              std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second, c.fraction));
  }
  // 719,162 days lie between 0001-01-01 and 1970-01-01, at 864,000,000,000 ticks a day.
  EXPECT_EQ(DateTime::FromCivil({1970, 1, 1}, DateTimeKind::Utc)->ticks, 621'355'968'000'000'000);
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 9999999, DateTimeKind::Utc).ticks, DateTime::kMaxTicks);
  EXPECT_FALSE(DateTime::FromCivil({2023, 2, 29}, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime::FromCivil({2024, 13, 1}, DateTimeKind::Utc));
}

TEST_F(DateTimeTest, BinaryFormKeepsTheKind) {
  const DateTime utc = At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Utc);
  const DateTime local = At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Local);
  const DateTime plain = At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Unspecified);
  // The kind sits in the two top bits: UTC sets bit 62, local sets the sign bit, and an
  // unspecified date sets neither, so its binary form equals its ticks.
  EXPECT_GE(utc.ToBinary(), std::int64_t{1} << 62);
  EXPECT_LT(local.ToBinary(), 0);
  EXPECT_EQ(plain.ToBinary(), plain.ticks);
  // A local date stores its UTC ticks.
  EXPECT_EQ(local.ToBinary() & ((std::int64_t{1} << 62) - 1), local.ticks - 3 * kHour);
  for (const DateTime& date : {utc, local, plain}) EXPECT_EQ(DateTime::FromBinary(date.ToBinary()), date);
}

TEST_F(DateTimeTest, LocalDatesNearYearOneSurviveTheNegativeUtcTicks) {
  // 01:00 local under +3 is two hours before tick zero, −72,000,000,000 ticks. That wraps in the
  // low 62 bits, and reading has to undo it.
  const DateTime early = At(1, 1, 1, 1, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinary(early.ToBinary()), early);
}

TEST_F(DateTimeTest, LocalDatesReadBackInTheZoneOfTheirInstant) {
  // Written as 12:00 local under +3 (09:00Z); read back under the same rules it is 12:00 again, and a summer instant
  // reads with the summer offset.
  const DateTime winter = At(2024, 1, 10, 12, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinary(winter.ToBinary()).Hour(), 12);
  const DateTime summerUtc = At(2024, 7, 1, 9, 0, 0, 0, DateTimeKind::Utc);
  // 09:00Z in July lies after the switch: 9 + 2 = 11.
  EXPECT_EQ(summerUtc.ToLocal().Hour(), 11);
}

TEST_F(DateTimeTest, BinaryFormRefusesTicksPastTheLastDate) {
  // Bit 62 is set here, so this reads as a UTC date whose ticks, 2^62 − 1, are past the last date.
  // The next case has no kind bits and is one tick too far.
  EXPECT_THROW(DateTime::FromBinary(std::numeric_limits<std::int64_t>::max()), std::invalid_argument);
  EXPECT_THROW(DateTime::FromBinary(DateTime::kMaxTicks + 1), std::invalid_argument);
}

TEST_F(DateTimeTest, RoundTripTextCarriesTheKind) {
  EXPECT_EQ(DateTimeExt::Convert(At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Utc)), "2024-03-05T14:07:09.1234567Z");
  EXPECT_EQ(DateTimeExt::Convert(At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Local)),
            "2024-03-05T14:07:09.1234567+03:00");
  // Five ticks are padded to seven fraction digits, and August gives the +02:00 offset.
  EXPECT_EQ(DateTimeExt::Convert(At(2024, 8, 5, 14, 7, 9, 5, DateTimeKind::Local)),
            "2024-08-05T14:07:09.0000005+02:00");
  // Years are padded to four digits, and an unspecified kind gets no suffix.
  EXPECT_EQ(DateTimeExt::Convert(At(24, 3, 5, 4, 7, 9, 0, DateTimeKind::Unspecified)), "0024-03-05T04:07:09.0000000");
  // A half-hour zone west of UTC checks that the minutes are written without a sign of their own:
  // −5 h 30 min becomes -05:30.
  SetLocalTimeZone(std::make_shared<FixedTimeZone>(-(5 * kHour + 30 * DateTime::kTicksPerMinute)));
  EXPECT_EQ(DateTimeExt::Convert(At(2024, 3, 5, 0, 0, 0, 0, DateTimeKind::Local)), "2024-03-05T00:00:00.0000000-05:30");
}

TEST_F(DateTimeTest, ParsingGivesLocalForZonedTextAndUnspecifiedOtherwise) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  // Zoned text becomes local time at that instant: 14:07 at -02:00 is 16:07Z, hence 19:07 under
  // +3, while the July case gets +2. The rejected texts include fractions of six and eight digits,
  // hour 24, an offset without its colon, and a date whose UTC instant lies an hour before tick
  // zero.
  const Case cases[] = {
      {"2024-03-05T14:07:09.1234567Z", At(2024, 3, 5, 17, 7, 9, 1234567, DateTimeKind::Local)},
      {"2024-03-05T14:07:09.1234567-02:00", At(2024, 3, 5, 19, 7, 9, 1234567, DateTimeKind::Local)},
      {"2024-07-05T14:07:09.0000000Z", At(2024, 7, 5, 16, 7, 9, 0, DateTimeKind::Local)},
      {"2024-03-05T14:07:09.1234567", At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Unspecified)},
      {"", std::nullopt},
      {"2024-03-05T14:07:09.123456", std::nullopt},
      {"2024-03-05T14:07:09.12345678", std::nullopt},
      {"2024-03-05 14:07:09.1234567", std::nullopt},
      {"2023-02-29T00:00:00.0000000", std::nullopt},
      {"2024-03-05T24:00:00.0000000", std::nullopt},
      {"2024-03-05T14:07:09.1234567+0300", std::nullopt},
      {"2024-03-05T14:07:09.1234567Zx", std::nullopt},
      {"0001-01-01T00:00:00.0000000+01:00", std::nullopt},
  };
  for (const auto& c : cases) {
    // Starts from a value that is not the default, so that a failed parse is seen to reset the
    // output to DateTime{} rather than leave it alone.
    DateTime date{5, DateTimeKind::Utc};
    EXPECT_EQ(DateTimeExt::TryParseDateTime(c.text, date), c.expected.has_value()) << c.text;
    EXPECT_EQ(date, c.expected.value_or(DateTime{})) << c.text;
  }
}

TEST_F(DateTimeTest, TextRoundTripsEveryKindToTheSameInstant) {
  const DateTime local = At(2024, 3, 5, 14, 7, 9, 1234567, DateTimeKind::Local);
  DateTime back;
  // Convert writes +03:00, and parsing applies the zone's offset at that instant, so both ticks
  // and kind come back.
  ASSERT_TRUE(DateTimeExt::TryParseDateTime(DateTimeExt::Convert(local), back));
  EXPECT_EQ(back, local);
}

}  // namespace
}  // namespace tessarel
