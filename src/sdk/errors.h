// The error an outside SDK raises when it refuses a call.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace tessarel::sdk {

/// Raised by an SDK call that cannot run now (for example analytics before its app is up).
class SdkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The completion of an asynchronous SDK step: nothing on success, else why it failed.
using Failure = std::optional<std::string>;

}  // namespace tessarel::sdk
