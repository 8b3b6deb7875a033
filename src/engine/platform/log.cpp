#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace tessarel {
namespace {

struct Listener {
  int id;
  std::function<void(LogSeverity, std::string_view)> call;
};

struct LogState {
  std::recursive_mutex mutex;  // a listener may log again
  std::vector<Listener> listeners;
  int nextId = 1;
  bool toStandardError = true;
};

LogState& State() {
  static LogState state;
  return state;
}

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

}  // namespace

void Log(LogSeverity severity, std::string_view message) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.toStandardError) std::fprintf(stderr, "%s%.*s\n", Label(severity), int(message.size()), message.data());
  const auto snapshot = state.listeners;
  for (const auto& listener : snapshot) listener.call(severity, message);
}

int AddLogListener(std::function<void(LogSeverity, std::string_view)> listener) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.listeners.push_back({state.nextId, std::move(listener)});
  return state.nextId++;
}

void RemoveLogListener(int id) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [id](const Listener& l) { return l.id == id; });
}

void SetLogToStandardError(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.toStandardError = enabled;
}

}  // namespace tessarel
