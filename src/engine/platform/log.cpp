/*
 * Sends a message to standard error, unless that is switched off, and then to the registered
 * listeners, under one lock held through the listener calls. The exception helpers build a text
 * and go through Log(). Dispatch() walks a copy of the listener list, while the thread's
 * dispatching flag keeps nested messages away from the listeners.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tessarel {
namespace {

struct Listener {
  int id;
  std::function<void(LogSeverity, std::string_view)> call;
  // Set on removal because a snapshot in Dispatch() may still hold the listener; the flag keeps
  // that loop from calling it.
  bool removed = false;
};

struct LogState {
  // Recursive so that a listener may remove itself, or another, while it is being called.
  std::recursive_mutex mutex;
  std::vector<std::shared_ptr<Listener>> listeners;
  int nextId = 1;
  bool toStandardError = true;
};

LogState& State() {
  // Never destroyed: objects with static lifetime may log while exiting.
  static LogState* const state = new LogState;  // NOLINT(cppcoreguidelines-owning-memory): owned by no one
  return *state;
}

// Kept per thread, so a listener running on one thread does not cut the listeners off from
// messages logged on another.
thread_local bool dispatching = false;

const char* Label(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info:
      return "";
    case LogSeverity::Warning:
      return "warning: ";
    case LogSeverity::Error:
      return "error: ";
    case LogSeverity::Exception:
      return "exception: ";
  }
  return "";
}

void WriteToStandardError(LogSeverity severity, std::string_view message) {
  std::fprintf(stderr, "%s%.*s\n", Label(severity), int(message.size()), message.data());
}

void Dispatch(LogState& state, LogSeverity severity, std::string_view message) {
  struct DispatchMark {
    DispatchMark() { dispatching = true; }
    ~DispatchMark() { dispatching = false; }
  } mark;
  // Copying the shared pointers lets a listener add or remove listeners without upsetting this
  // loop, and keeps one that removes itself alive until its call returns. One added now first sees
  // a later message.
  const auto snapshot = state.listeners;
  for (const auto& listener : snapshot) {
    if (listener->removed) continue;
    try {
      listener->call(severity, message);
    } catch (...) {
      WriteToStandardError(LogSeverity::Error, "a log listener threw; it is skipped for this message");
    }
  }
}

}  // namespace

void Log(LogSeverity severity, std::string_view message) noexcept {
  auto& state = State();
  try {
    std::lock_guard lock(state.mutex);
    // A nested message is written even when standard error is switched off, since no listener will
    // get it.
    if (state.toStandardError || dispatching) WriteToStandardError(severity, message);
    if (!dispatching) Dispatch(state, severity, message);
  } catch (...) {
    // Out of memory while copying the listeners: nothing is left to report it with.
  }
}

void LogException(std::string_view context, const std::exception& error) noexcept {
  try {
    Log(LogSeverity::Exception, std::string(context) + ": " + error.what());
  } catch (...) {
    // Joining the text may have run out of memory; the bare context needs no new string.
    Log(LogSeverity::Exception, context);
  }
}

void LogUnknownException(std::string_view context) noexcept {
  try {
    Log(LogSeverity::Exception, std::string(context) + ": an exception of unknown type");
  } catch (...) {
    Log(LogSeverity::Exception, context);
  }
}

int AddLogListener(std::function<void(LogSeverity, std::string_view)> listener) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.listeners.push_back(std::make_shared<Listener>(Listener{state.nextId, std::move(listener)}));
  return state.nextId++;
}

void RemoveLogListener(int id) {
  auto& state = State();
  // Another thread waits here until the message being sent out is done; a listener removing itself
  // gets through because the mutex is recursive.
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [id](const std::shared_ptr<Listener>& listener) {
    if (listener->id != id) return false;
    listener->removed = true;
    return true;
  });
}

void SetLogToStandardError(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.toStandardError = enabled;
}

}  // namespace tessarel
