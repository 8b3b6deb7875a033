// The shared date type: 100-nanosecond ticks since 0001-01-01 00:00:00, and which clock they count.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace tessarel {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// A length of time in ticks.
struct TimeSpan {
  std::int64_t ticks = 0;
  auto operator<=>(const TimeSpan&) const = default;
};

/// The calendar fields of a date.
struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t fraction = 0;  // ticks below one second
};

/// A date and time of day. Valid values lie from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999; two values are
/// equal when both ticks and kind are.
struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  bool operator==(const DateTime&) const = default;

  /// The date of the given fields, or nothing when a field is out of range.
  static std::optional<DateTime> FromCivil(const CivilTime& civil, DateTimeKind kind);
  CivilTime Civil() const;
  int Hour() const { return static_cast<int>(ticks % kTicksPerDay / kTicksPerHour); }

  /// This date moved by `span`; nothing when that leaves the valid range.
  std::optional<DateTime> Add(TimeSpan span) const;

  /// The same instant in UTC and in the device's zone. UTC and local dates convert by the zone's offset at that
  /// instant; an unspecified date counts as local for ToUniversal and as UTC for ToLocal. Results are clamped to the
  /// valid range.
  DateTime ToUniversal() const;
  DateTime ToLocal() const;

  /// The 64-bit binary form kept in the preferences: the kind in bits 62-63 (1 UTC, 2 local) and the ticks below; a
  /// local date stores its UTC ticks (plus 2^62 when they are negative). Round-trips the kind.
  std::int64_t ToBinary() const;

  /// Reads the binary form back; a local date is converted to the device's zone at that instant. Throws
  /// std::invalid_argument when the ticks fall outside the valid range.
  static DateTime FromBinary(std::int64_t data);
};

}  // namespace tessarel
