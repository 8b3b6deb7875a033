// Collects log entries for the length of a test, and keeps them off standard error.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace tessarel::testing {

class LogCapture {
 public:
  LogCapture()
      : listener_([this](LogSeverity severity, std::string_view text) {
          // The text arrives as a view, so it is copied to stay readable after the call.
          entries.emplace_back(severity, std::string(text));
        }) {
    SetLogToStandardError(false);
  }
  ~LogCapture() { SetLogToStandardError(true); }
  // The listener holds the address of this object, so a copy would not receive entries of its own.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(LogSeverity severity) const {
    int n = 0;
    for (const auto& entry : entries) n += entry.first == severity ? 1 : 0;
    return n;
  }

  bool Contains(std::string_view text) const {
    for (const auto& entry : entries) {
      if (entry.second.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::pair<LogSeverity, std::string>> entries;

 private:
  // Declared after entries, so it is created later and destroyed first: no entry can arrive while
  // the list does not exist.
  ScopedLogListener listener_;
};

}  // namespace tessarel::testing
