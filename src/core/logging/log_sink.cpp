/*
 * Passes each log entry to one shared sink, or to standard error while none is set. A single mutex
 * covers both replacing and calling the sink, so entries are written one at a time.
 */
#include "core/logging/log_sink.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace tessarel {
namespace {

struct SinkState {
  std::mutex mutex;
  LogSink sink;
};

SinkState& State() {
  static SinkState state;
  return state;
}

void WriteToStandardError(LogSeverity severity, std::string_view text) {
  const char* tag = severity == LogSeverity::Info      ? ""
                    : severity == LogSeverity::Warning ? "Warning: "
                    : severity == LogSeverity::Error   ? "Error: "
                                                       : "Exception: ";
  // A string_view need not end in a null character, so the length is passed along.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

}  // namespace

void SetLogSink(LogSink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void WriteLog(LogSeverity severity, std::string_view text) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  try {
    if (state.sink) {
      // Runs with the mutex held: a sink must not call WriteLog or SetLogSink, as one thread
      // cannot lock a std::mutex twice.
      state.sink(severity, text);
    } else {
      WriteToStandardError(severity, text);
    }
  } catch (...) {
    // A broken sink must not take the caller down with it.
  }
}

void WriteException(const std::exception& exception) { WriteLog(LogSeverity::Exception, exception.what()); }

}  // namespace tessarel
