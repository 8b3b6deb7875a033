// Where every log line of the game ends up.
//
// Lines go to standard error unless a sink is set (the platform log, a test's capture). Writing never throws.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace tessarel {

enum class LogSeverity { Info, Warning, Error, Exception };

using LogSink = std::function<void(LogSeverity severity, std::string_view text)>;

/// Replaces the sink; an empty one restores standard error. Set it before other threads start logging.
void SetLogSink(LogSink sink);

/// Writes one entry. A sink that throws loses that entry, nothing more.
void WriteLog(LogSeverity severity, std::string_view text);

/// Writes an exception's text as an exception entry, with no prefix or suffix.
void WriteException(const std::exception& exception);

}  // namespace tessarel
