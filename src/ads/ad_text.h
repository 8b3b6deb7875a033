// The text forms the ad subsystem writes into its log lines and analytics parameters.
#pragma once

#include <string>

#include "core/time/date_time.h"

namespace tessarel::AdText {

/// "MM/dd/yyyy HH:mm:ss".
std::string Date(const DateTime& date);
/// "[d.]hh:mm:ss.fffffff"; a negative span starts with "-".
std::string Span(TimeSpan span);
/// A double in its shortest round-trip form: "2", "0.0123".
std::string Number(double value);
/// "True" or "False".
inline std::string Flag(bool value) { return value ? "True" : "False"; }
/// Now (UTC) plus `seconds`, kept within the valid dates.
DateTime SecondsFromNow(double seconds);
/// `now` plus `seconds`, kept within the valid dates.
DateTime SecondsAfter(DateTime now, double seconds);

}  // namespace tessarel::AdText
