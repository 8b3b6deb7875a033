// Collects what is logged while it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace tessarel::testing {

// The listener captures this, so the object has to stay at one address for as long as it lives.
class CapturedLog {
 public:
  struct Line {
    LogSeverity severity;
    std::string text;
  };

  CapturedLog()
      : listener_([this](LogSeverity severity, std::string_view text) {
          lines_.push_back({severity, std::string(text)});
        }) {}

  const std::vector<Line>& lines() const { return lines_; }

  /// The lines of `severity` that contain `part`.
  std::vector<std::string> Find(LogSeverity severity, std::string_view part = "") const {
    std::vector<std::string> found;
    for (const Line& line : lines_) {
      // An empty part is found at position 0 of every text, so the default argument filters by
      // severity alone.
      if (line.severity == severity && line.text.find(part) != std::string::npos) found.push_back(line.text);
    }
    return found;
  }

 private:
  // Declared before listener_, so it is built first and destroyed last and is there for every call
  // the listener can receive.
  std::vector<Line> lines_;
  ScopedLogListener listener_;
};

}  // namespace tessarel::testing
