// Collects what the motion code reports, so that tests can check that bad input is reported and good input is not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/callback_guard.h"

namespace tessarel::motion {

class CollectedMotionErrors {
 public:
  CollectedMotionErrors() {
    SetMotionErrorSink([this](std::string_view message) { messages.emplace_back(message); });
  }
  ~CollectedMotionErrors() { SetMotionErrorSink(nullptr); }
  CollectedMotionErrors(const CollectedMotionErrors&) = delete;
  CollectedMotionErrors& operator=(const CollectedMotionErrors&) = delete;

  std::vector<std::string> messages;
};

}  // namespace tessarel::motion
