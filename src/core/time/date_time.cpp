/*
 * Converts dates between ticks, calendar fields, UTC, local time and the 64-bit binary form.
 * Calendar arithmetic counts years from 1 March, so that a leap day comes last in its year.
 * Conversions that involve local time ask LocalTimeZone() for the offset on each call, so their
 * results depend on the zone set at that moment. Results out of range differ by method: FromCivil
 * and Add return nothing, ToUniversal and ToLocal clamp, FromBinary throws.
 */
#include "core/time/date_time.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/time/time_zone.h"

namespace tessarel {
namespace {

// 2^62 is about 4.61e18 and kMaxTicks about 3.16e18, so valid ticks leave bits 62 and 63 free for
// the kind.
constexpr std::int64_t kKindShift = 62;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << kKindShift) - 1;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February belong to the year before, as months 10 and 11: 0001-01-01 gives y 0 and
  // doy 306, which the final subtraction turns into day 0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  // With March as month 0, the fraction gives the days before a month: 31 for April, 61 for May.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Day 0 of this count is 0000-03-01; 0001-01-01 is 306 days later.
  return static_cast<std::int64_t>(era) * 146097 + doe - 306;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::int64_t Clamp(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks); }

}  // namespace

std::optional<DateTime> DateTime::FromCivil(const CivilTime& c, DateTimeKind kind) {
  // The month is tested before DaysInMonth uses it as an index.
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) ||
      c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59 || c.fraction < 0 ||
      c.fraction >= kTicksPerSecond) {
    return std::nullopt;
  }
  const std::int64_t ticks = DaysFromCivil(c.year, c.month, c.day) * kTicksPerDay + c.hour * kTicksPerHour +
                             c.minute * kTicksPerMinute + c.second * kTicksPerSecond + c.fraction;
  return DateTime{ticks, kind};
}

CivilTime DateTime::Civil() const {
  // Inverse of DaysFromCivil, counted from 0000-03-01.
  const std::int64_t z = ticks / kTicksPerDay + 306;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilTime c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
  const std::int64_t time = ticks % kTicksPerDay;
  c.hour = static_cast<int>(time / kTicksPerHour);
  c.minute = static_cast<int>(time % kTicksPerHour / kTicksPerMinute);
  c.second = static_cast<int>(time % kTicksPerMinute / kTicksPerSecond);
  c.fraction = time % kTicksPerSecond;
  return c;
}

std::optional<DateTime> DateTime::Add(TimeSpan span) const {
  // Compares before adding, so that a large positive span cannot overflow the sum.
  if ((span.ticks > 0 && ticks > kMaxTicks - span.ticks) || (span.ticks < 0 && ticks < -span.ticks)) {
    return std::nullopt;
  }
  return DateTime{ticks + span.ticks, kind};
}

DateTime DateTime::ToUniversal() const {
  if (kind == DateTimeKind::Utc) return *this;
  return DateTime{Clamp(ticks - LocalTimeZone()->OffsetAtLocal(ticks)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocal() const {
  if (kind == DateTimeKind::Local) return *this;
  return DateTime{Clamp(ticks + LocalTimeZone()->OffsetAtUtc(ticks)), DateTimeKind::Local};
}

std::int64_t DateTime::ToBinary() const {
  if (kind != DateTimeKind::Local) {
    return ticks | (static_cast<std::int64_t>(kind) << kKindShift);
  }
  std::int64_t stored = ticks - LocalTimeZone()->OffsetAtLocal(ticks);
  // Local time 0 in a zone one hour ahead gives -36'000'000'000. Adding 2^62 makes it positive
  // again and leaves the kind bits clear.
  if (stored < 0) stored += kTicksCeiling;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalBit);
}

DateTime DateTime::FromBinary(std::int64_t data) {
  std::int64_t ticks = data & kTicksMask;
  if ((static_cast<std::uint64_t>(data) & kLocalBit) == 0) {
    if (ticks > kMaxTicks) {
      throw std::invalid_argument("The binary date " + std::to_string(data) + " holds ticks past the last valid date");
    }
    // Bit 63 is clear here, so the shift yields 0 or 1: Unspecified or Utc.
    return DateTime{ticks, static_cast<DateTimeKind>(data >> kKindShift)};
  }
  // Negative UTC ticks were stored in the top part of the range.
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  // The zone is asked about a valid instant, but its offset is added to the unclamped ticks, so a
  // negative UTC value can still come back to its local time.
  const std::int64_t probe = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
  ticks += LocalTimeZone()->OffsetAtUtc(probe);
  // Small negative times wrap around, so that times of day survive the trip.
  if (ticks < 0) ticks += kTicksPerDay;
  if (ticks < 0 || ticks > kMaxTicks) {
    throw std::invalid_argument("The binary date " + std::to_string(data) + " is outside the valid range of dates");
  }
  return DateTime{ticks, DateTimeKind::Local};
}

}  // namespace tessarel
