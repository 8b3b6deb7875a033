// Dates as round-trip text: "2024-03-05T14:07:09.1234567", then "Z" for UTC, the offset ("+03:00") for local, nothing
// for unspecified. The digits are ASCII on every device.
#pragma once

#include <string>
#include <string_view>

#include "core/time/date_time.h"

namespace tessarel::DateTimeExt {

/// The round-trip text of `date`; a local date carries the device zone's offset at that time.
std::string Convert(const DateTime& date);

/// Reads a round-trip text with exactly seven fraction digits. A text with "Z" or an offset gives the same instant in
/// the device's zone, kind local; one without gives an unspecified date of the written fields. An empty or malformed
/// text gives false and the zero date.
bool TryParseDateTime(std::string_view text, DateTime& date);

}  // namespace tessarel::DateTimeExt
