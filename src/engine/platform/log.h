// The engine's log sink. The game's own loggers, with their prefixes and filters, write through it.
#pragma once

#include <functional>
#include <string_view>

namespace tessarel {

enum class LogSeverity { Info, Warning, Error, Exception };

/// Writes one message to standard error and to every listener.
void Log(LogSeverity severity, std::string_view message);

/// Adds a listener that sees every message after it is written; returns an id for RemoveLogListener.
int AddLogListener(std::function<void(LogSeverity, std::string_view)> listener);
void RemoveLogListener(int id);

/// Silences standard error (tests and the driver read the listeners instead).
void SetLogToStandardError(bool enabled);

}  // namespace tessarel
