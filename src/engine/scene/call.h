// Calling game code from the engine: an exception in one callback is logged, and the frame goes on.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace tessarel {

void LogCallException(std::string_view what, const std::exception* error);

/// Runs `call`; an exception it throws is logged under `what` and swallowed. Returns false when it threw.
template <class F>
bool SafeCall(std::string_view what, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& e) {
    LogCallException(what, &e);
  } catch (...) {
    LogCallException(what, nullptr);
  }
  return false;
}

}  // namespace tessarel
