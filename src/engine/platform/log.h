// The engine's log sink. The game's own loggers, with their prefixes and filters, write through it.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace tessarel {

enum class LogSeverity { Info, Warning, Error, Exception };

/// Writes one message to standard error and to every listener. Never throws: a listener that throws is skipped for
/// that message. A message logged from inside a listener goes to standard error only, so a listener never loops.
void Log(LogSeverity severity, std::string_view message) noexcept;

/// Reports a caught exception with what the program was doing when it was thrown.
void LogException(std::string_view context, const std::exception& error) noexcept;

/// Reports an exception of unknown type, from inside a catch block.
void LogUnknownException(std::string_view context) noexcept;

/// Adds a listener that sees every message after it is written; returns an id for RemoveLogListener.
int AddLogListener(std::function<void(LogSeverity, std::string_view)> listener);

/// Once this returns, the listener is not called again, even by a message being sent out at that moment.
void RemoveLogListener(int id);

/// Keeps a listener registered for as long as it lives, so that it cannot outlive what it captures.
class ScopedLogListener {
 public:
  explicit ScopedLogListener(std::function<void(LogSeverity, std::string_view)> listener)
      : id_(AddLogListener(std::move(listener))) {}
  ScopedLogListener(const ScopedLogListener&) = delete;
  ScopedLogListener& operator=(const ScopedLogListener&) = delete;
  ~ScopedLogListener() { RemoveLogListener(id_); }

  int id() const { return id_; }

 private:
  int id_;
};

/// Silences standard error (tests and the driver read the listeners instead).
void SetLogToStandardError(bool enabled);

}  // namespace tessarel
