/*
 * Turns dates, spans and numbers into text, and moves a date by a number of seconds, stopping at
 * either end of the valid range.
 */
#include "ads/ad_text.h"

#include <fmt/format.h>

#include <cmath>

#include "core/config/remote_setting.h"
#include "core/time/utc_clock.h"

namespace tessarel::AdText {

std::string Date(const DateTime& date) {
  const CivilTime c = date.Civil();
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

std::string Span(TimeSpan span) {
  const bool negative = span.ticks < 0;
  // Ticks of the smallest span cannot be negated; such a span never comes from two valid dates.
  const std::uint64_t ticks = negative ? 0 - static_cast<std::uint64_t>(span.ticks) : span.ticks;
  const std::uint64_t second = DateTime::kTicksPerSecond;
  // Each unit is the whole tick count divided down, less what the larger units hold: 90061.5 s
  // splits into 1 day, 1 hour, 1 minute and 1 second, giving "1.01:01:01.5000000".
  const std::uint64_t days = ticks / DateTime::kTicksPerDay;
  const std::uint64_t hours = ticks / DateTime::kTicksPerHour % 24;
  const std::uint64_t minutes = ticks / DateTime::kTicksPerMinute % 60;
  const std::uint64_t seconds = ticks / second % 60;
  std::string text = negative ? "-" : "";
  if (days > 0) text += fmt::format("{}.", days);
  return text + fmt::format("{:02}:{:02}:{:02}.{:07}", hours, minutes, seconds, ticks % second);
}

std::string Number(double value) { return detail::ShortestDouble(value); }

DateTime SecondsFromNow(double seconds) { return SecondsAfter(UtcNow(), seconds); }

DateTime SecondsAfter(DateTime now, double seconds) {
  const auto ticks = static_cast<std::int64_t>(std::llround(seconds * DateTime::kTicksPerSecond));
  // Add gives nothing when the result would leave the valid dates; the sign of the shift then
  // picks the end to stop at, and the kind of `now` is kept.
  if (auto moved = now.Add(TimeSpan{ticks})) return *moved;
  return ticks > 0 ? DateTime{DateTime::kMaxTicks, now.kind} : DateTime{0, now.kind};
}

}  // namespace tessarel::AdText
