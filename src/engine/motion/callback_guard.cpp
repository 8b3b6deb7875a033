/*
 * Turns a failed callback into a message and passes messages to one process-wide sink, or to
 * standard error while that sink is empty.
 */
#include "engine/motion/callback_guard.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

namespace tessarel::motion {
namespace {

MotionErrorSink& Sink() {
  static MotionErrorSink sink;
  return sink;
}

}  // namespace

void SetMotionErrorSink(MotionErrorSink sink) { Sink() = std::move(sink); }

void ReportMotionError(std::string_view message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  // A string_view need not end in a null character, so the precision carries its length.
  std::fprintf(stderr, "motion: %.*s\n", static_cast<int>(message.size()), message.data());
}

namespace detail {

void ReportCallbackFailure(std::string_view what, const std::exception* error) {
  ReportMotionError(error ? fmt::format("{} failed: {}", what, error->what())
                          : fmt::format("{} failed with an unknown exception", what));
}

}  // namespace detail
}  // namespace tessarel::motion
