// Collects log entries for the length of a test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/logging/log_sink.h"

namespace tessarel::testing {

class LogCapture {
 public:
  LogCapture() {
    SetLogSink(
        [this](LogSeverity severity, std::string_view text) { entries.emplace_back(severity, std::string(text)); });
  }
  ~LogCapture() { SetLogSink({}); }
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
};

}  // namespace tessarel::testing
