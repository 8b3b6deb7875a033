/*
 * Turns a stored text back into a date in two steps: a strict parse to a 64-bit integer, then
 * DateTime::FromBinary. Unreadable text gives the default silently, while a number FromBinary
 * rejects is logged first.
 */
#include "core/extensions/preferences_ext.h"

#include <charconv>
#include <stdexcept>

#include "engine/platform/log.h"

namespace tessarel::PreferencesExt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// An optional sign and decimal digits, with blanks allowed around them, that fit 64 bits.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but no plus, so the plus is dropped here; the digit check keeps
  // "+-5" from being read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow sets ec, and trailing characters leave end short, so "12x" is refused instead of read
  // as 12.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

DateTime ParseStoredDate(std::string_view text, const DateTime& defaultValue) {
  const auto number = ParseInt64(text);
  if (!number) return defaultValue;
  try {
    return DateTime::FromBinary(*number);
  } catch (const std::invalid_argument& error) {
    Log(LogSeverity::Error, error.what());
    return defaultValue;
  }
}

}  // namespace tessarel::PreferencesExt
