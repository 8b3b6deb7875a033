// Collects what the motion code reports, so that tests can check that bad input is reported and good input is not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"

namespace tessarel::motion {

/// The errors and exceptions logged while it lives.
class CollectedMotionErrors {
 public:
  CollectedMotionErrors() = default;
  CollectedMotionErrors(const CollectedMotionErrors&) = delete;
  CollectedMotionErrors& operator=(const CollectedMotionErrors&) = delete;

  std::vector<std::string> messages;

 private:
  ScopedLogListener listener_{[this](LogSeverity severity, std::string_view message) {
    if (severity == LogSeverity::Error || severity == LogSeverity::Exception) messages.emplace_back(message);
  }};
};

}  // namespace tessarel::motion
