// Calling game code from motions: an exception in one callback is reported and the frame goes on.
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace tessarel::motion {

/// Where failures of motion callbacks and bad motion data are reported. The default writes one line to standard error;
/// the engine points it at its log.
using MotionErrorSink = std::function<void(std::string_view message)>;
void SetMotionErrorSink(MotionErrorSink sink);
void ReportMotionError(std::string_view message);

namespace detail {
void ReportCallbackFailure(std::string_view what, const std::exception* error);
}

/// Runs `call`; an exception it throws is reported under `what` and swallowed. Returns false when it threw.
template <class F>
bool GuardedCall(std::string_view what, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (const std::exception& e) {
    detail::ReportCallbackFailure(what, &e);
  } catch (...) {
    detail::ReportCallbackFailure(what, nullptr);
  }
  return false;
}

}  // namespace tessarel::motion
