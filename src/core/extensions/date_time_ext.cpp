/*
 * Writes and reads date-times in one fixed form, such as 2024-03-10T12:30:00.0000000, with an
 * optional zone at the end. Writing picks the zone suffix by the value's kind. Reading moves one
 * position through the text with Digits and Literal, which advance it only on a match, and accepts
 * nothing after the zone. Text with a zone comes back as local time, so a value written as UTC
 * returns as the same instant with kind Local.
 */
#include "core/extensions/date_time_ext.h"

#include <cstdio>
#include <cstdlib>

#include "core/time/time_zone.h"

namespace tessarel::DateTimeExt {
namespace {

std::string OffsetText(std::int64_t offsetTicks) {
  const char sign = offsetTicks < 0 ? '-' : '+';
  // The sign is taken beforehand, so the division works on a positive amount: 210 minutes behind
  // UTC gives 3 and 30, written "-03:30".
  const std::int64_t minutes = std::llabs(offsetTicks) / DateTime::kTicksPerMinute;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  return buf;
}

// Reads exactly `count` ASCII digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, std::int64_t& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    // Signs and spaces are refused here, which a library number parser might accept.
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Literal(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The offset after the time: "Z", "+hh:mm" / "-hh:mm", or nothing. Returns false for anything else.
bool ParseZone(std::string_view text, std::size_t& pos, std::optional<std::int64_t>& offsetTicks) {
  // Leaves the offset unset, which the caller tells apart from the zero that "Z" gives.
  if (pos == text.size()) return true;
  if (text[pos] == 'Z') {
    offsetTicks = 0;
    return ++pos == text.size();
  }
  if (text[pos] != '+' && text[pos] != '-') return false;
  const bool negative = text[pos++] == '-';
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  if (!Digits(text, pos, 2, hours) || !Literal(text, pos, ':') || !Digits(text, pos, 2, minutes)) return false;
  if (hours > 14 || minutes > 59 || pos != text.size()) return false;
  const std::int64_t ticks = (hours * 60 + minutes) * DateTime::kTicksPerMinute;
  // The sign covers the minutes too: "-03:30" is -210 minutes, not -150.
  offsetTicks = negative ? -ticks : ticks;
  return true;
}

}  // namespace

std::string Convert(const DateTime& date) {
  const CivilTime c = date.Civil();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month, c.day, c.hour, c.minute,
                c.second, static_cast<long long>(c.fraction));
  std::string text = buf;
  if (date.kind == DateTimeKind::Utc) text += "Z";
  // A local value's ticks are wall-clock time, so the offset is looked up by local time. An
  // unspecified kind gets no suffix.
  if (date.kind == DateTimeKind::Local) text += OffsetText(LocalTimeZone()->OffsetAtLocal(date.ticks));
  return text;
}

bool TryParseDateTime(std::string_view text, DateTime& date) {
  // Reset first, so every failed parse leaves a default value instead of the caller's old one.
  date = DateTime{};
  std::size_t pos = 0;
  std::int64_t year, month, day, hour, minute, second, fraction;
  // Stops at the first mismatch, leaving the later numbers unset; they may be read only once
  // `fields` is known to be true.
  const bool fields = Digits(text, pos, 4, year) && Literal(text, pos, '-') && Digits(text, pos, 2, month) &&
                      Literal(text, pos, '-') && Digits(text, pos, 2, day) && Literal(text, pos, 'T') &&
                      Digits(text, pos, 2, hour) && Literal(text, pos, ':') && Digits(text, pos, 2, minute) &&
                      Literal(text, pos, ':') && Digits(text, pos, 2, second) && Literal(text, pos, '.') &&
                      Digits(text, pos, 7, fraction);
  std::optional<std::int64_t> offset;
  if (!fields || !ParseZone(text, pos, offset)) return false;
  const CivilTime civil{static_cast<int>(year),
                        static_cast<int>(month),
                        static_cast<int>(day),
                        static_cast<int>(hour),
                        static_cast<int>(minute),
                        static_cast<int>(second),
                        fraction};
  // Two digits also allow a month of 13, so the conversion can still give nothing.
  const auto written = DateTime::FromCivil(civil, DateTimeKind::Unspecified);
  if (!written) return false;
  if (!offset) {
    date = *written;
    return true;
  }
  // 12:00 at +02:00 is 10:00 UTC, hence the subtraction. Near either end of the range this step or
  // the shift to local time can leave it, so both results are checked.
  const std::int64_t utc = written->ticks - *offset;
  if (utc < 0 || utc > DateTime::kMaxTicks) return false;
  const std::int64_t local = utc + LocalTimeZone()->OffsetAtUtc(utc);
  if (local < 0 || local > DateTime::kMaxTicks) return false;
  date = DateTime{local, DateTimeKind::Local};
  return true;
}

}  // namespace tessarel::DateTimeExt
